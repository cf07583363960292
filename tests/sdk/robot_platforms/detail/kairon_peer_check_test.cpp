/*
 * Feeds a peer check with the sizes of refused frames and the bytes still pending, then asks
 * whether they fit under the shared byte bound and whether the peer spoke another protocol. The
 * second question takes no argument, so fits must see the pending bytes first. A reported reply
 * ends the checking, while a refused frame makes the next bytes count as a fresh start.
 */
#include "robot_platforms/detail/kairon_peer_check.h"

#include "system/util/other_protocol_bound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::robot_platforms::detail::test {
namespace {

constexpr std::size_t bound = system::util::otherProtocolByteBound;
// A refused frame's terminator counts with it.
constexpr std::size_t terminator = 4;

TEST(KaironPeerCheck, only_bytes_that_cannot_be_a_reply_name_another_protocol)
{
    // The near-bound rows add up to bound - 1 for an even bound: bound / 2 + 4 for the first frame
    // and bound / 2 - 9 + 4 for the second. One pending "?" then reaches the bound, which no
    // longer fits. The large reply fits at over four times the bound because it opens like a JSON
    // object.
    const struct {
        const char* name;
        std::vector<std::size_t> refusedFrames;
        std::string pending;
        bool fits;
        bool spokeOther;  // at a hang-up or a time-out
    } cases[] = {
        {"nothing", {}, "", true, false},
        {"white space", {}, " \r\n", true, false},
        {"a reply cut short", {}, "/* v3 */ {\"request_id\":7,\"res", true, false},
        {"refused frames", {0, 40}, "", true, true},
        {"refused frames and white space", {40}, "\r\n", true, true},
        {"refused frames and a reply cut short", {40}, "{\"request_id\"", true, false},
        {"a banner", {}, "+OK ready\r\n", true, true},
        {"refused frames just below the bound", {bound / 2, bound / 2 - 2 * terminator - 1}, "", true, true},
        {"and one byte more", {bound / 2, bound / 2 - 2 * terminator - 1}, "?", false, true},
        {"a pending banner at the bound", {}, "?" + std::string(bound - 1, 'x'), false, true},
        {"a large reply not yet complete", {}, "{\"result\":\"" + std::string(4 * bound, '\x01'), true, false},
    };
    for (const auto& peer : cases) {
        SCOPED_TRACE(peer.name);
        KaironPeerCheck check;
        for (std::size_t size : peer.refusedFrames)
            check.refused(size);
        EXPECT_EQ(check.fits(peer.pending.data(), peer.pending.size()), peer.fits);
        EXPECT_EQ(check.spokeOtherProtocol(), peer.spokeOther);
    }
}

TEST(KaironPeerCheck, once_a_frame_was_read_nothing_more_is_checked)
{
    KaironPeerCheck check;
    // One byte more would use up the bound, so the long text below passes only because replied()
    // switched the check off.
    check.refused(bound - 1);
    check.replied();
    const std::string http = "HTTP/1.1 200\x01" + std::string(bound, 'x');
    EXPECT_TRUE(check.fits(http.data(), http.size()));
    EXPECT_FALSE(check.spokeOtherProtocol());
}

TEST(KaironPeerCheck, a_refused_frame_ends_the_reply_that_was_pending)
{
    KaironPeerCheck check;
    const std::string reply = "{\"request_id\":";
    ASSERT_TRUE(check.fits(reply.data(), reply.size()));
    // Without this call the earlier "{" would still mark the pending bytes as a reply, and "+OK"
    // would go unnoticed.
    check.refused(reply.size() + 3);
    const std::string banner = "+OK";
    check.fits(banner.data(), banner.size());
    EXPECT_TRUE(check.spokeOtherProtocol()) << "the bytes after the frame are judged afresh";
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
