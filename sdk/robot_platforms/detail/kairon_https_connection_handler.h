// The completion hook of the robot connection's HTTP client: routes every
// finished transfer to the connection that started it. Stateless; runs on the
// connection's worker thread (or the thread that stops an unstarted one).
#pragma once

#include "system/util/https_transfer.h"

#include <boost/shared_ptr.hpp>

namespace vemo::system::util {
template <typename Handler>
class HttpsClient;
} // namespace vemo::system::util

namespace vemo::robot_platforms::detail {

struct KaironHttpsConnectionHandler {
    // A client that is not a KaironHttpsConnection drops the result.
    static void onCompleted(system::util::HttpsTransferResult&& result,
                            const boost::shared_ptr<system::util::HttpsClient<KaironHttpsConnectionHandler>>& client);
};

} // namespace vemo::robot_platforms::detail
