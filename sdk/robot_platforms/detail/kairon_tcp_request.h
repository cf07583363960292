// One robot command as submitted to the robot connection: the command word and
// its JSON arguments. Built by the command layer on any thread, then read-only.
#pragma once

#include <json/json.h>

#include <string>

namespace vemo::robot_platforms::detail {

struct KaironTcpRequest {
    std::string command;
    Json::Value args;  // null for a command without arguments
};

} // namespace vemo::robot_platforms::detail
