// Reads the reply envelope that the robot's diagnosis and customer-log
// services share. Pure, any thread.
#pragma once

#include <json/value.h>

namespace vemo::robot_platforms::detail {

// The "response" (null when absent) of {"result": "success"}; {"result":
// "error"} throws std::runtime_error with the robot's message, its control
// characters escaped since callers log it as it is; any other shape throws
// ParseInvalidException.
Json::Value readRobotDiagnosisReply(const Json::Value& envelope);

} // namespace vemo::robot_platforms::detail
