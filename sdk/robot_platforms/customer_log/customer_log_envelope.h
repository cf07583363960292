// The reply envelope of the robot's customer-log command: the diagnosis
// envelope with a result code beside the response.
//   {"result": "success", "resultCode": "Ok", "response": {...}}
//   {"result": "error", "error": {"code": "...", "message": "..."}}
// Pure functions, any thread.
#pragma once

#include "robot_platforms/customer_log/customer_log_result_code.h"

#include <json/value.h>

#include <string>

namespace vemo::robot_platforms {

Json::Value makeCustomerLogSuccess(ResultCode code, const Json::Value& response);
// The success form without "response".
Json::Value makeCustomerLogSuccess(ResultCode code);
Json::Value makeCustomerLogError(const std::string& code, const std::string& message);

// The result code of a success envelope (Unknown when it has none), with its
// "response" (null when absent) in `response`. An error envelope throws
// std::runtime_error with the robot's message, its control characters escaped;
// a malformed one throws ParseInvalidException.
ResultCode readCustomerLogReply(const Json::Value& envelope, Json::Value& response);

} // namespace vemo::robot_platforms
