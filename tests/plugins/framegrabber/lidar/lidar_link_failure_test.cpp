// What a failed system call's error number says of a lidar's link: the kinds
// the connect box and the scan tab put into words, the system's message kept.
#include "framegrabber/lidar/lidar_link_failure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using vemo::kairon::pilot_deck::LidarLinkFailure;
using vemo::kairon::pilot_deck::systemFailure;

TEST(LidarLinkFailure, error_numbers_give_the_kind_and_keep_the_systems_message)
{
    const std::pair<int, LidarLinkFailure::Kind> rows[] = {
        {ECONNREFUSED, LidarLinkFailure::nothingListens}, {ECONNRESET, LidarLinkFailure::peerClosed},
        {EPIPE, LidarLinkFailure::peerClosed},            {ETIMEDOUT, LidarLinkFailure::noAnswer},
        {ENETUNREACH, LidarLinkFailure::unreachable},     {EHOSTUNREACH, LidarLinkFailure::unreachable},
        {EADDRNOTAVAIL, LidarLinkFailure::unreachable},   {EAFNOSUPPORT, LidarLinkFailure::badAddress},
        {EACCES, LidarLinkFailure::failed},
    };
    for (const auto& [error, kind] : rows) {
        SCOPED_TRACE(error);
        const LidarLinkFailure failure = systemFailure(error);
        EXPECT_EQ(failure.kind, kind);
        EXPECT_FALSE(failure.details.isEmpty());
    }
    EXPECT_EQ(systemFailure(ECONNREFUSED).details.toStdString(), "Connection refused");
}

} // namespace
