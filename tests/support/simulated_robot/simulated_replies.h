// How the simulated robot's state groups answer command words: a handler takes
// the request's "args" and returns the reply's "result", written with the
// SDK's own JSON entry points so every reply has the shape the client decodes.
// Handlers run on the fake robot's one thread, so the groups need no lock.
#pragma once

#include "support/fake_robot.h"

#include "core/action_status.h"
#include "core/line.h"
#include "robot_platforms/detail/kairon_command.h"
#include "robot_platforms/detail/kairon_json_converters.h"

#include <json/value.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace pilotdeck::test {

using SimulatedHandler = std::function<Json::Value(const Json::Value& args)>;

// Arguments that do not decode are the robot's "invalid_arguments".
void answer(FakeRobot& robot, const char* word, SimulatedHandler handler);

// {"code": 0, "codestr": word}: the robot refusing the request.
Json::Value robotError(const char* codestr);
// The refusal of a request that needs hardware the simulation lacks.
Json::Value operationFail();
// A reply of a document as one line of JSON text (configurations, features).
Json::Value documentText(const Json::Value& document);

// The argument under `key`, read by the SDK's entry point of its type.
template <typename T>
T argument(const Json::Value& args, const char* key)
{
    return vemo::robot_platforms::detail::fromJsonEntry<T>(args[key]);
}

// The result a command's row decodes, written by the row's own rule.
template <typename R>
Json::Value resultOf(const R& value)
{
    namespace detail = vemo::robot_platforms::detail;
    if constexpr (std::is_void_v<R>) {
        return Json::Value(Json::objectValue);
    } else if constexpr (std::is_same_v<R, vemo::core::ActionStatus>) {
        Json::Value status(Json::objectValue);
        status["code"] = static_cast<int>(value);
        return status;
    } else if constexpr (std::is_same_v<R, std::vector<vemo::core::Line>>) {
        // The lines' blob is read from under "lines".
        Json::Value lines(Json::objectValue);
        lines["lines"] = detail::toJsonEntry(value);
        return lines;
    } else if constexpr (std::is_enum_v<R> && !detail::KaironJsonEncodable<R>::value) {
        return Json::Value(static_cast<int>(value));
    } else {
        return detail::toJsonEntry(value);
    }
}

// A void row has no value to pass; its result is an empty object.
inline Json::Value done()
{
    return Json::Value(Json::objectValue);
}

// The row's word answered with its result type's default value; a request
// with a bool result is accepted. A value written as null would be dropped by
// the client unanswered, so it goes as an empty object.
template <typename R, typename... Args>
void answerWithDefault(FakeRobot& robot, const vemo::robot_platforms::detail::KaironCommand<R(Args...)>& row)
{
    Json::Value result = done();
    if constexpr (std::is_same_v<R, bool>)
        result = true;
    else if constexpr (!std::is_void_v<R>)
        result = resultOf(R{});
    robot.on(row.word, FakeRobot::reply(result.isNull() ? done() : result));
}

// The row's word refused: it needs hardware the simulation lacks.
template <typename R, typename... Args>
void answerWithError(FakeRobot& robot, const vemo::robot_platforms::detail::KaironCommand<R(Args...)>& row)
{
    robot.on(row.word, FakeRobot::reply(operationFail()));
}

} // namespace pilotdeck::test
