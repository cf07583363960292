#include "robot_platforms/customer_log/kairon_customer_log_provider.h"

#include "robot_platforms/customer_log/customer_log_envelope.h"
#include "robot_platforms/detail/kairon_sync.h"

#include <boost/bind/bind.hpp>

#include <utility>

namespace vemo::robot_platforms {

KaironCustomerLogProvider::KaironCustomerLogProvider(boost::shared_ptr<detail::KaironAsyncClient> client,
                                                     std::chrono::milliseconds callTimeout)
    : client_(std::move(client)), callTimeout_(callTimeout)
{
}

ResultCode KaironCustomerLogProvider::sendCommand(const std::string& command, const Json::Value& args,
                                                  Json::Value& response)
{
    const Json::Value envelope = detail::invokeSync<Json::Value>(
        boost::bind(&detail::KaironAsyncClient::sendCustomerLogCommand, client_, command, args,
                    boost::placeholders::_1),
        static_cast<int>(callTimeout_.count()));
    return readCustomerLogReply(envelope, response);
}

ResultCode KaironCustomerLogProvider::readStatus(ServerStatus& status)
{
    Json::Value response;
    const ResultCode code = sendCommand("log_data/status", Json::Value(), response);
    status = serverStatusFromJson(response);
    return code;
}

ResultCode KaironCustomerLogProvider::readLogs(int64_t startSeqNum, ReadLogDataResponse& result, uint32_t maxCount)
{
    Json::Value response;
    const ResultCode code = sendCommand("log_data/read", toJson(ReadLogDataRequest{startSeqNum, maxCount}), response);
    result = readLogDataResponseFromJson(response);
    return code;
}

} // namespace vemo::robot_platforms
