#include "framegrabber/lidar/lidar_link_failure.h"

#include <cerrno>
#include <system_error>

namespace vemo::kairon::pilot_deck {

namespace {

LidarLinkFailure::Kind kindOf(int systemError)
{
    switch (systemError) {
    case ECONNREFUSED:
        return LidarLinkFailure::nothingListens;
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
        return LidarLinkFailure::peerClosed;
    case ETIMEDOUT:
    case EAGAIN:
        return LidarLinkFailure::noAnswer;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
    case EHOSTDOWN:
    case EADDRNOTAVAIL:
        return LidarLinkFailure::unreachable;
    case EAFNOSUPPORT:
    case EINVAL:
        return LidarLinkFailure::badAddress;
    default:
        return LidarLinkFailure::failed;
    }
}

} // namespace

LidarLinkFailure systemFailure(int systemError)
{
    return {kindOf(systemError), QString::fromStdString(std::generic_category().message(systemError))};
}

} // namespace vemo::kairon::pilot_deck
