/*
 * Builds and reads the reply envelope. The "result" word decides the rest: "success" may carry a
 * "response", "error" carries a code and a message. The reader turns an error reply back into an
 * exception, so a caller gets either a value or a throw.
 */
#include "system/util/diagnosis/diagnosis_response.h"

#include <stdexcept>

namespace vemo::system::util::diagnosis {

Json::Value makeDiagnosisSuccessResponse()
{
    Json::Value reply(Json::objectValue);
    reply["result"] = "success";
    return reply;
}

Json::Value makeDiagnosisSuccessResponse(const Json::Value& response)
{
    Json::Value reply = makeDiagnosisSuccessResponse();
    reply["response"] = response;
    return reply;
}

Json::Value makeDiagnosisErrorResponse(const std::string& message, const std::string& code)
{
    Json::Value reply(Json::objectValue);
    reply["result"] = "error";
    reply["error"]["code"] = code;
    reply["error"]["message"] = message;
    return reply;
}

Json::Value makeNotFoundResponse()
{
    return makeDiagnosisErrorResponse("Not Found", "not_found");
}

// Takes the code first, while makeDiagnosisErrorResponse takes the message first; both are
// strings, so a swap compiles. The message becomes what().
DiagnosisErrorReply::DiagnosisErrorReply(const std::string& errorCode, const std::string& message)
    : std::runtime_error(message), code(errorCode)
{
}

Json::Value readDiagnosisResponse(const Json::Value& reply)
{
    const auto malformed = [] { return std::invalid_argument("malformed diagnosis reply"); };
    // The object check comes first because JsonCpp does not allow a key lookup on a number or
    // string. A missing "result" reads as null and fails isString.
    if (!reply.isObject() || !reply["result"].isString())
        throw malformed();
    const std::string result = reply["result"].asString();
    if (result == "success")
        return reply["response"];
    if (result != "error")
        throw malformed();
    const Json::Value& error = reply["error"];
    if (!error.isObject() || !error["code"].isString() || !error["message"].isString())
        throw malformed();
    throw DiagnosisErrorReply(error["code"].asString(), error["message"].asString());
}

} // namespace vemo::system::util::diagnosis
