// The diagnosis command channel over a robot client (TCP or REST): each command
// is one sendDiagnosisCommand of the client, waited for on the calling thread,
// and its reply envelope is checked here. Made by the robot platform and the
// application's diagnosis proxy; any thread but the client's own may call it,
// and calls may overlap.
#pragma once

#include "features/diagnosis_provider.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms {

namespace detail {
class KaironAsyncClient;
}

class KaironDiagnosisProvider : public features::DiagnosisProvider {
public:
    explicit KaironDiagnosisProvider(boost::shared_ptr<detail::KaironAsyncClient> client);

    // A reply that is not {"result": "success"|"error", ...} as the service
    // writes it is ParseInvalidException.
    Json::Value sendCommand(const std::string& command, const Json::Value& args, int32_t timeoutMs) override;
    Json::Value sendCommand(const std::string& command, const Json::Value& args) override;

private:
    boost::shared_ptr<detail::KaironAsyncClient> client_;
};

} // namespace vemo::robot_platforms
