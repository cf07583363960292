/*
 * Answers a robot client's health query and its fault-clear command from one list of errors. The
 * list starts empty or with one made-up motor fault. Each query builds its answer afresh from the
 * list and a clear takes entries out of it, so the next query shows the result.
 */
#include "support/simulated_robot/simulated_health.h"

#include "support/simulated_robot/simulated_replies.h"

#include "robot_platforms/detail/kairon_system_resource_commands.h"

#include <algorithm>

namespace pilotdeck::test {
namespace {

namespace sr = vemo::features::system_resource;
namespace system_rows = vemo::robot_platforms::detail::system_resource_commands;

constexpr int32_t errorLevel = 2, motionComponent = 3;

sr::BaseError fault()
{
    sr::BaseError error;
    error.id = 1;
    error.errorCode = SimulatedHealth::faultCode;
    error.level = errorLevel;
    error.component = motionComponent;
    error.componentErrorCode = 1;
    error.message = "left wheel motor over current";
    return error;
}

} // namespace

SimulatedHealth::SimulatedHealth(bool faulty)
{
    if (faulty)
        errors_.push_back(fault());
}

sr::BaseHealthInfo SimulatedHealth::health() const
{
    sr::BaseHealthInfo info;
    info.errors = errors_;
    // Only an error of exactly errorLevel sets the flag; a list holding nothing but other levels
    // would go out with hasError false.
    info.hasError = std::any_of(errors_.begin(), errors_.end(),
                                [](const sr::BaseError& error) { return error.level == errorLevel; });
    return info;
}

void SimulatedHealth::serve(FakeRobot& robot)
{
    answer(robot, system_rows::getRobotHealth.word, [this](const Json::Value&) { return resultOf(health()); });
    // The code a client clears goes; a code it does not have is refused.
    answer(robot, system_rows::clearRobotHealth.word, [this](const Json::Value& args) {
        const auto code = static_cast<uint32_t>(args.asInt64());
        // remove_if gives back the end when no code matched, and the list is then as it was, so a
        // refusal changes nothing. Clearing the same code twice is refused the second time.
        const auto kept = std::remove_if(errors_.begin(), errors_.end(),
                                         [code](const sr::BaseError& error) { return error.errorCode == code; });
        if (kept == errors_.end())
            return robotError("invalid_arguments");
        errors_.erase(kept, errors_.end());
        return done();
    });
}

} // namespace pilotdeck::test
