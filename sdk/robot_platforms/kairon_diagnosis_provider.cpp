#include "robot_platforms/kairon_diagnosis_provider.h"

#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/detail/kairon_diagnosis_reply.h"
#include "robot_platforms/detail/kairon_sync.h"

#include <boost/bind/bind.hpp>

#include <utility>

namespace vemo::robot_platforms {

KaironDiagnosisProvider::KaironDiagnosisProvider(boost::shared_ptr<detail::KaironAsyncClient> client)
    : client_(std::move(client))
{
}

Json::Value KaironDiagnosisProvider::sendCommand(const std::string& command, const Json::Value& args,
                                                 int32_t timeoutMs)
{
    const Json::Value reply = detail::invokeSync<Json::Value>(
        boost::bind(&detail::KaironAsyncClient::sendDiagnosisCommand, client_, command, args,
                    boost::placeholders::_1),
        timeoutMs);
    return detail::readRobotDiagnosisReply(reply);
}

Json::Value KaironDiagnosisProvider::sendCommand(const std::string& command, const Json::Value& args)
{
    return sendCommand(command, args, defaultTimeoutMs);
}

} // namespace vemo::robot_platforms
