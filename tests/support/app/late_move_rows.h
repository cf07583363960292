// The rows the late-move tests of walls, tracks and areas share: how the
// robot's answer to a move comes after the move's deadline, and whether its
// next list shows the move. GUI thread.
#pragma once

#include "host_api/controller/controller_options.h"

#include <json/json.h>

#include <chrono>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

struct LateMoveRow {
    const char* name;
    Json::Value answer;
    // The robot's next list shows the move.
    bool nextListShowsIt;
    // The controller's own time-out ends the request before the robot's answer,
    // which is dropped; the list changes only after that.
    bool controllerTimesOut;
};

inline std::vector<LateMoveRow> lateMoveRows()
{
    Json::Value failed(Json::objectValue);
    failed["code"] = 0;
    failed["codestr"] = "operation_fail";
    return {{"a yes after the deadline", true, false, false},
            {"a failure after the deadline", failed, true, false},
            {"a yes after the controller's request time-out", true, true, true}};
}

// For the row the controller's own time-out ends: it comes before the robot's late answer.
inline robot_platforms::kairon::ctrl::ControllerOptions lateMoveTimeOut(std::chrono::milliseconds moveDeadline)
{
    robot_platforms::kairon::ctrl::ControllerOptions options;
    options.requestTimeout = moveDeadline * 2;
    return options;
}

} // namespace vemo::kairon::pilot_deck::test
