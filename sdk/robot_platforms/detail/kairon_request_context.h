// One request submitted to a robot connection and not yet completed, with the
// handler that completes it. Owned by the connection's pending table, under its lock.
#pragma once

#include "robot_platforms/detail/kairon_tcp_request.h"
#include "robot_platforms/detail/kairon_tcp_response.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>

#include <chrono>
#include <cstdint>

namespace vemo::robot_platforms::detail {

// Called exactly once: with the reply, or with the error that ended the request
// (then with an empty response). Runs on the IO thread unless said otherwise.
using KaironCompletionHandler =
    boost::function<void(const boost::system::error_code&, const boost::shared_ptr<KaironTcpRequest>&,
                         const boost::shared_ptr<KaironTcpResponse>&)>;

using KaironDeadlineClock = std::chrono::steady_clock;

struct KaironRequestContext {
    uint32_t id = 0;
    boost::shared_ptr<KaironTcpRequest> request;
    boost::shared_ptr<KaironTcpResponse> response;  // null until the reply arrives
    KaironDeadlineClock::time_point submittedAt;
    KaironDeadlineClock::time_point deadline;
    uint64_t sendTicket = 0;                        // its bytes still queued in the transport; 0: none
    KaironCompletionHandler handler;
};

} // namespace vemo::robot_platforms::detail
