// What a failed system call's error number says of a lidar's link: the kinds
// the connect box and the scan tab put into words, the system's message kept.
#include "framegrabber/lidar/lidar_link_failure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using vemo::kairon::pilot_deck::LidarLinkFailure;
using vemo::kairon::pilot_deck::systemFailure;

// Checks two mappings from a system error number to a kind of link failure: one for network calls
// and one for opening a serial port. Both keep the system's own message beside the kind. The same
// number can mean different things in the two: EACCES is a plain failure on a link but "not
// allowed" on a port.
TEST(LidarLinkFailure, error_numbers_give_the_kind_and_keep_the_systems_message)
{
    // Several numbers may share a kind, as ECONNRESET and EPIPE both say that the peer closed.
    const std::pair<int, LidarLinkFailure::Kind> rows[] = {
        {ECONNREFUSED, LidarLinkFailure::nothingListens}, {ECONNRESET, LidarLinkFailure::peerClosed},
        {EPIPE, LidarLinkFailure::peerClosed},            {ETIMEDOUT, LidarLinkFailure::noAnswer},
        {ENETUNREACH, LidarLinkFailure::unreachable},     {EHOSTUNREACH, LidarLinkFailure::unreachable},
        {EADDRNOTAVAIL, LidarLinkFailure::unreachable},   {EAFNOSUPPORT, LidarLinkFailure::badAddress},
        {EACCES, LidarLinkFailure::failed},
    };
    // The trace adds the error number to a failure, since the rows share the same checks.
    for (const auto& [error, kind] : rows) {
        SCOPED_TRACE(error);
        const LidarLinkFailure failure = systemFailure(error);
        EXPECT_EQ(failure.kind, kind);
        EXPECT_FALSE(failure.details.isEmpty());
    }
    EXPECT_EQ(systemFailure(ECONNREFUSED).details.toStdString(), "Connection refused");
}

TEST(LidarLinkFailure, a_serial_port_that_did_not_open_says_whether_it_is_missing_not_allowed_or_in_use)
{
    // EIO is neither a missing, a forbidden nor a busy port, so it gets the general kind for ports
    // that cannot be opened.
    const std::pair<int, LidarLinkFailure::Kind> rows[] = {
        {ENOENT, LidarLinkFailure::noSuchDevice}, {ENXIO, LidarLinkFailure::noSuchDevice},
        {EACCES, LidarLinkFailure::notAllowed},   {EPERM, LidarLinkFailure::notAllowed},
        {EBUSY, LidarLinkFailure::inUse},         {EIO, LidarLinkFailure::cannotOpen},
    };
    for (const auto& [error, kind] : rows) {
        SCOPED_TRACE(error);
        EXPECT_EQ(vemo::kairon::pilot_deck::portOpenFailure(error).kind, kind);
    }
    EXPECT_EQ(vemo::kairon::pilot_deck::portOpenFailure(EBUSY).details.toStdString(), "Device or resource busy");
}

} // namespace
