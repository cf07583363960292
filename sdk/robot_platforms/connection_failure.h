// Why a robot connection could not be made or ended, as far as the socket and
// the SDK's exceptions tell. The SDK only sorts; the program words it.
#pragma once

#include <boost/system/error_code.hpp>

namespace vemo::system::detail {
class ExceptionBase;
}

namespace vemo::robot_platforms {

enum class ConnectionFailure {
    unknown,
    // Nothing listens at that address and port: the connect was refused.
    nothingListening,
    // The peer closed or reset the connection.
    closedByPeer,
    // No answer in time, to the connect or to a request.
    noAnswer,
    // No route to the address, or the address is not there.
    unreachable,
    // Something answered, but not in the robot protocol.
    otherProtocol,
};

ConnectionFailure connectionFailureOf(const boost::system::error_code& error);
// Of an exception the SDK threw for a connection or a request.
ConnectionFailure connectionFailureOf(const system::detail::ExceptionBase& thrown);

} // namespace vemo::robot_platforms
