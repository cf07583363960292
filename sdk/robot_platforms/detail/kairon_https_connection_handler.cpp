/*
 * Downcasts the finished transfer's client to the robot connection and moves the result into its
 * dispatchCompleted; the shared pointer keeps the connection alive until that call returns.
 */
#include "robot_platforms/detail/kairon_https_connection_handler.h"

#include "robot_platforms/detail/kairon_https_connection.h"

#include <utility>

namespace vemo::robot_platforms::detail {

void KaironHttpsConnectionHandler::onCompleted(
    system::util::HttpsTransferResult&& result,
    const boost::shared_ptr<system::util::HttpsClient<KaironHttpsConnectionHandler>>& client)
{
    if (auto connection = boost::dynamic_pointer_cast<KaironHttpsConnection>(client))
        connection->dispatchCompleted(std::move(result));
}

} // namespace vemo::robot_platforms::detail
