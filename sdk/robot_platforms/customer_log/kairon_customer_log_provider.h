// The robot's customer log as blocking calls over a robot client: the status of
// the log service and reading a batch of its records. Each call sends one
// "customer_log" command and waits on the calling thread (never the client's
// completion thread); calls may come from several threads.
#pragma once

#include "robot_platforms/customer_log/customer_log_records.h"
#include "robot_platforms/customer_log/customer_log_result_code.h"
#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <cstdint>
#include <string>

namespace vemo::robot_platforms {

class KaironCustomerLogProvider {
public:
    static constexpr std::chrono::milliseconds defaultCallTimeout{30000};

    explicit KaironCustomerLogProvider(boost::shared_ptr<detail::KaironAsyncClient> client,
                                       std::chrono::milliseconds callTimeout = defaultCallTimeout);

    // The robot's code, with the envelope's "response" in `response`. Throws
    // the client's errors as SDK exceptions, ParseInvalidException for a
    // malformed envelope and std::runtime_error for an error the robot reports.
    ResultCode sendCommand(const std::string& command, const Json::Value& args, Json::Value& response);
    // Whatever the code, the response is converted (no response: the unset form).
    ResultCode readStatus(ServerStatus& status);
    ResultCode readLogs(int64_t startSeqNum, ReadLogDataResponse& result, uint32_t maxCount);

private:
    boost::shared_ptr<detail::KaironAsyncClient> client_;
    std::chrono::milliseconds callTimeout_;
};

} // namespace vemo::robot_platforms
