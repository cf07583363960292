/*
 * Turns the error number of a failed system call into a failure kind plus the system's message.
 * Sockets and serial ports have separate tables because the same number calls for different words
 * on each; both share the message lookup.
 */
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
    // A blocking socket call whose time-out runs out reports EAGAIN, so it counts as silence like
    // ETIMEDOUT.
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
    // Zero lands here too and not in none, so a caller that may have no error must test for that
    // first.
    default:
        return LidarLinkFailure::failed;
    }
}

LidarLinkFailure::Kind portKindOf(int systemError)
{
    switch (systemError) {
    // No device node, or a node with no device behind it.
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return LidarLinkFailure::noSuchDevice;
    case EACCES:
    case EPERM:
        return LidarLinkFailure::notAllowed;
    // The port is opened exclusive: a second opener gets EBUSY.
    case EBUSY:
        return LidarLinkFailure::inUse;
    default:
        return LidarLinkFailure::cannotOpen;
    }
}

QString messageOf(int systemError)
{
    // The generic category reads the number as an errno value.
    return QString::fromStdString(std::generic_category().message(systemError));
}

} // namespace

LidarLinkFailure systemFailure(int systemError)
{
    return {kindOf(systemError), messageOf(systemError)};
}

LidarLinkFailure portOpenFailure(int systemError)
{
    return {portKindOf(systemError), messageOf(systemError)};
}

} // namespace vemo::kairon::pilot_deck
