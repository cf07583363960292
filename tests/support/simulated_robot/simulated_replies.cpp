/*
 * Wraps each handler in a responder that passes it the request's args, sends back what it returns,
 * and turns a thrown standard exception into an error result.
 */
#include "support/simulated_robot/simulated_replies.h"

#include <json/writer.h>

#include <exception>
#include <utility>

namespace pilotdeck::test {

void answer(FakeRobot& robot, const char* word, SimulatedHandler handler)
{
    robot.on(word, [&robot, handler = std::move(handler)](const Json::Value& request, FakeRobotPeer& peer) {
        Json::Value result;
        try {
            // A null stands in for the args of a request that is no object, as jsoncpp rejects
            // looking up a name in other types.
            const Json::Value args = request.isObject() ? request["args"] : Json::Value();
            result = handler(args);
        } catch (const std::exception&) {
            result = robotError("invalid_arguments");
        }
        robot.replyTo(peer, request, result);
    });
}

Json::Value robotError(const char* codestr)
{
    Json::Value error(Json::objectValue);
    error["code"] = 0;
    error["codestr"] = codestr;
    return error;
}

Json::Value operationFail()
{
    return robotError("operation_fail");
}

Json::Value documentText(const Json::Value& document)
{
    Json::StreamWriterBuilder writer;
    // The result is a string holding JSON, not a nested object.
    writer["indentation"] = "";
    return Json::Value(Json::writeString(writer, document));
}

} // namespace pilotdeck::test
