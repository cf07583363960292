/*
 * Sorts failures into a few causes, from either a Boost error code or an exception the SDK threw.
 * Whatever matches no test comes out as unknown, a success code included.
 */
#include "robot_platforms/connection_failure.h"

#include "robot_platforms/sdk_exceptions.h"

#include <boost/asio/error.hpp>
#include <boost/system/error_code.hpp>

namespace vemo::robot_platforms {

ConnectionFailure connectionFailureOf(const boost::system::error_code& error)
{
    namespace errc = boost::system::errc;
    // The errc values are portable conditions, so the platform's own code for a refused connect
    // matches through its category.
    if (error == errc::connection_refused)
        return ConnectionFailure::nothingListening;
    // Asio reports an orderly close as eof, which has no errc value and needs its own test; the
    // others are abrupt ends.
    if (error == boost::asio::error::eof || error == errc::connection_reset || error == errc::connection_aborted ||
        error == errc::broken_pipe)
        return ConnectionFailure::closedByPeer;
    if (error == errc::timed_out)
        return ConnectionFailure::noAnswer;
    if (error == errc::protocol_error)
        return ConnectionFailure::otherProtocol;
    if (error == errc::network_unreachable || error == errc::host_unreachable ||
        error == errc::address_not_available || error == errc::network_down ||
        error == boost::asio::error::host_not_found)
        return ConnectionFailure::unreachable;
    return ConnectionFailure::unknown;
}

ConnectionFailure connectionFailureOf(const system::detail::ExceptionBase& thrown)
{
    // This exception carries its cause, which is kept; the ones below are sorted by type alone.
    // Casting a pointer gives null on a mismatch, where a reference cast would throw.
    if (const auto* failed = dynamic_cast<const ConnectionFailException*>(&thrown))
        return failed->failure();
    if (dynamic_cast<const ConnectionLostException*>(&thrown) != nullptr)
        return ConnectionFailure::closedByPeer;
    if (dynamic_cast<const ConnectionTimeOutException*>(&thrown) != nullptr ||
        dynamic_cast<const RequestTimeOutException*>(&thrown) != nullptr)
        return ConnectionFailure::noAnswer;
    return ConnectionFailure::unknown;
}

} // namespace vemo::robot_platforms
