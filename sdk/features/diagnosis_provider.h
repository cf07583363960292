// The robot's diagnosis command channel: one command with its JSON arguments
// out, the JSON response back, blocking the calling thread up to a time-out.
// The topic manager and the application's diagnosis proxy send through it.
// Implementations say which threads may call them.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

namespace vemo::features {

class DiagnosisProvider {
public:
    // The wait of a command sent without its own time-out.
    static constexpr int32_t defaultTimeoutMs = 3000;

    virtual ~DiagnosisProvider() = default;

    // The response of the command (null when the reply carries none); a
    // time-out, a transport error or a malformed reply throws the SDK
    // exception, an error reply std::runtime_error with the service's message.
    virtual Json::Value sendCommand(const std::string& command, const Json::Value& args, int32_t timeoutMs) = 0;
    // The same with defaultTimeoutMs.
    virtual Json::Value sendCommand(const std::string& command, const Json::Value& args) = 0;
};

} // namespace vemo::features
