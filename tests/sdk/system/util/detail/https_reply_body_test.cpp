/*
 * Feeds reply bodies in pieces to a size-limited buffer and checks that the same bytes come out. A
 * body may first be told an announced length, then takes appended pieces, and finally gives up its
 * contents and is empty again. The refusal tests cover both bounds, the fixed limit and the
 * announced length, and the state left behind by a refusal.
 */
#include "system/util/detail/https_reply_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace vemo::system::util::detail {
namespace {

// The i / 251 term breaks the 256-byte period of i * 7, so swapped blocks are noticed: byte 0 is
// 0, while byte 256 is 1792 + 1, which is 1 in eight bits.
std::vector<uint8_t> pattern(std::size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

TEST(HttpsReplyBody, bytes_come_out_whole_and_in_order_up_to_the_limit)
{
    struct Case {
        const char* label;
        std::size_t size;
        std::size_t piece;
        std::optional<uint64_t> announced;
    };
    const std::size_t limit = std::size_t(20) << 20;
    // Pieces of 16387 bytes do not line up with power-of-two blocks. The third case fills 20 MiB
    // to the last byte in 40 pieces. In the last, 1000 of 4000 announced bytes arrive and are
    // still handed out, so noticing a short reply is left to the caller.
    const Case cases[] = {
        {"small, announced", 31, 31, 31},
        {"many blocks, no length", (std::size_t(9) << 20) + 5, 16384 + 3, std::nullopt},
        {"exactly the limit", limit, 524288, std::nullopt},
        {"announced, cut short", 1000, 100, 4000},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> sent = pattern(c.size);
        HttpsReplyBody body(limit);
        if (c.announced) {
            ASSERT_TRUE(body.expect(*c.announced)) << c.label;
        }
        for (std::size_t at = 0; at < sent.size(); at += c.piece) {
            // The last piece may be shorter than the others.
            const std::size_t n = std::min(c.piece, sent.size() - at);
            ASSERT_TRUE(body.append(reinterpret_cast<const char*>(sent.data() + at), n)) << c.label;
        }
        EXPECT_EQ(body.size(), c.size) << c.label;
        EXPECT_TRUE(body.take() == sent) << c.label;
        EXPECT_EQ(body.size(), 0u) << c.label;
    }
}

TEST(HttpsReplyBody, a_byte_past_the_limit_or_a_longer_announcement_is_refused)
{
    HttpsReplyBody body(100);
    EXPECT_FALSE(body.expect(101));
    // A refused announcement does not spoil the body: a length equal to the limit is still
    // accepted.
    EXPECT_TRUE(body.expect(100));
    const std::vector<uint8_t> bytes = pattern(100);
    ASSERT_TRUE(body.append(reinterpret_cast<const char*>(bytes.data()), 60));
    // 60 + 41 is 101, one past the limit, and the refusal also discards the 60 bytes already held.
    EXPECT_FALSE(body.append(reinterpret_cast<const char*>(bytes.data()), 41));
    EXPECT_EQ(body.size(), 0u);  // nothing kept once refused
    EXPECT_TRUE(body.take().empty());
}

// A chunked reply that announced a length too: no byte past it, until a redirect's next reply.
TEST(HttpsReplyBody, an_announced_length_bounds_the_body_until_it_is_cleared)
{
    HttpsReplyBody body(100);
    ASSERT_TRUE(body.expect(10));
    EXPECT_EQ(body.limit(), 10u);
    const std::vector<uint8_t> bytes = pattern(20);
    ASSERT_TRUE(body.append(reinterpret_cast<const char*>(bytes.data()), 10));
    // The eleventh byte passes the announced 10, though not the limit of 100. The refusal empties
    // the body and clears the announcement, so the 20 bytes below fit again.
    EXPECT_FALSE(body.append(reinterpret_cast<const char*>(bytes.data()), 1));
    EXPECT_EQ(body.limit(), 100u);
    EXPECT_TRUE(body.append(reinterpret_cast<const char*>(bytes.data()), 20));
}

} // namespace
} // namespace vemo::system::util::detail
