// The reply envelope of every diagnosis command, built by the server and its
// subscriptions, read by clients. Pure functions, any thread.
#pragma once

#include <json/json.h>

#include <stdexcept>
#include <string>

namespace vemo::system::util::diagnosis {

// {"result": "success"} and {"result": "success", "response": value}.
Json::Value makeDiagnosisSuccessResponse();
Json::Value makeDiagnosisSuccessResponse(const Json::Value& response);
// {"result": "error", "error": {"code": code, "message": message}}.
Json::Value makeDiagnosisErrorResponse(const std::string& message, const std::string& code);

Json::Value makeNotFoundResponse();

// Reads an envelope: the "response" value (null when absent) of a success reply; throws
// DiagnosisErrorReply for an error reply and std::invalid_argument for a malformed one.
Json::Value readDiagnosisResponse(const Json::Value& reply);

struct DiagnosisErrorReply : std::runtime_error {
    DiagnosisErrorReply(const std::string& code, const std::string& message);
    std::string code;
};

} // namespace vemo::system::util::diagnosis
