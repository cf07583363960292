/*
 * Turns the client's callback-style diagnosis request into a blocking call. invokeSync waits for
 * the raw reply, then readDiagnosisResponse checks its envelope and gives the result or throws.
 */
#include "robot_platforms/kairon_diagnosis_provider.h"

#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/detail/kairon_parse_invalid.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "system/util/diagnosis/diagnosis_response.h"

#include <boost/bind/bind.hpp>

#include <stdexcept>
#include <utility>

namespace vemo::robot_platforms {

KaironDiagnosisProvider::KaironDiagnosisProvider(boost::shared_ptr<detail::KaironAsyncClient> client)
    : client_(std::move(client))
{
}

Json::Value KaironDiagnosisProvider::sendCommand(const std::string& command, const Json::Value& args,
                                                 int32_t timeoutMs)
{
    // The bound call copies client_, command and args, so it keeps the client alive by itself; _1
    // is the slot for invokeSync's completion callback.
    const Json::Value reply = detail::invokeSync<Json::Value>(
        boost::bind(&detail::KaironAsyncClient::sendDiagnosisCommand, client_, command, args,
                    boost::placeholders::_1),
        timeoutMs);
    // Only the reading of the reply is guarded, so an std::invalid_argument out of the request
    // itself is not reported as a parse failure.
    try {
        // An error reply leaves as the service's std::runtime_error.
        return system::util::diagnosis::readDiagnosisResponse(reply);
    } catch (const std::invalid_argument&) {
        detail::throwParseInvalid();
    }
}

Json::Value KaironDiagnosisProvider::sendCommand(const std::string& command, const Json::Value& args)
{
    return sendCommand(command, args, defaultTimeoutMs);
}

} // namespace vemo::robot_platforms
