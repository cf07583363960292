/*
 * Feeds byte streams to the frame splitter and collects the replies it cuts out at each blank-line
 * terminator, CR LF CR LF. Bytes after the last terminator stay buffered for the next read, so the
 * result must not depend on where reads end. A reply longer than the maximum makes append return
 * false, which the tests check both with and without its terminator.
 */
#include "robot_platforms/detail/kairon_reply_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using Texts = std::vector<std::string>;

class Collector {
public:
    explicit Collector(std::size_t maxFrameSize = KaironReplyFrames::defaultMaxFrameSize) : frames_(maxFrameSize) {}

    bool feed(const std::string& bytes)
    {
        // The callback gets a pointer and a size, and emplace_back copies the bytes, so the texts
        // do not depend on the splitter's buffer afterwards.
        return frames_.append(bytes.data(), bytes.size(),
                              [this](const char* text, std::size_t size) { texts.emplace_back(text, size); });
    }

    std::size_t buffered() const { return frames_.buffered(); }

    Texts texts;

private:
    KaironReplyFrames frames_;
};

TEST(KaironReplyFrames, replies_are_cut_at_each_terminator_whatever_the_read_boundaries)
{
    // The second reply ends in a line feed of its own just before the terminator. That byte
    // belongs to the reply, so a search that matched loosely on line ends would lose it.
    const std::string stream = "{\"a\":1}\r\n\r\n{\"b\":2}\n\r\n\r\nx\r\n\r\n";
    const Texts expected{"{\"a\":1}", "{\"b\":2}\n", "x"};
    // Every way of cutting the stream in two, and byte by byte.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        Collector collector;
        ASSERT_TRUE(collector.feed(stream.substr(0, cut)));
        ASSERT_TRUE(collector.feed(stream.substr(cut)));
        EXPECT_EQ(collector.texts, expected) << "cut at " << cut;
        EXPECT_EQ(collector.buffered(), 0u);
    }
    Collector bytewise;
    for (char c : stream)
        bytewise.feed(std::string(1, c));
    EXPECT_EQ(bytewise.texts, expected);
}

// The second terminator must not be joined with bytes of the first: eight bytes give exactly two
// empty replies.
TEST(KaironReplyFrames, two_terminators_back_to_back_give_two_empty_replies)
{
    Collector collector;
    collector.feed("\r\n\r\n\r\n\r\n");
    EXPECT_EQ(collector.texts, (Texts{"", ""}));
    EXPECT_EQ(collector.buffered(), 0u);
}

TEST(KaironReplyFrames, partial_reply_stays_buffered_until_its_terminator)
{
    Collector collector;
    collector.feed("{\"a\":1}\r\n\r\n{\"b\"");
    EXPECT_EQ(collector.texts, Texts{"{\"a\":1}"});
    // The four bytes are the opening brace and the quoted b; the delivered reply and its
    // terminator are gone.
    EXPECT_EQ(collector.buffered(), 4u);
    collector.feed("\r\n\r");  // a terminator not yet complete
    EXPECT_EQ(collector.texts.size(), 1u);
    collector.feed("\n");
    EXPECT_EQ(collector.texts, (Texts{"{\"a\":1}", "{\"b\""}));
    // The terminator just consumed is not used again, so this one closes an empty reply.
    collector.feed("\r\n\r\n");
    EXPECT_EQ(collector.texts.back(), "");
}

TEST(KaironReplyFrames, reply_beyond_the_maximum_size_is_refused_and_dropped)
{
    Collector collector(8);
    // Eight bytes are exactly the maximum and may wait. The ninth is refused, and the buffered
    // bytes are dropped with it.
    EXPECT_TRUE(collector.feed("12345678"));
    EXPECT_FALSE(collector.feed("9"));
    EXPECT_EQ(collector.buffered(), 0u);
    EXPECT_TRUE(collector.texts.empty());

    Collector complete(8);
    // The terminator does not count towards the size: twelve bytes pass with a maximum of 8.
    EXPECT_TRUE(complete.feed("12345678\r\n\r\n"));
    // The reply before the oversized one is still delivered, although the call as a whole returns
    // false.
    EXPECT_FALSE(complete.feed("ok\r\n\r\n123456789\r\n\r\n"));
    EXPECT_EQ(complete.texts, (Texts{"12345678", "ok"}));
}

TEST(KaironReplyFrames, a_large_reply_in_many_reads_is_assembled_whole)
{
    Collector collector;
    // 64 chunks of 65536 bytes make 4194304, which must lie within the default maximum.
    const std::string chunk(65536, 'm');
    for (int i = 0; i < 64; ++i)
        collector.feed(chunk);
    collector.feed("\r\n\r\n");
    ASSERT_EQ(collector.texts.size(), 1u);
    EXPECT_EQ(collector.texts[0].size(), 64u * 65536u);
}

} // namespace
} // namespace vemo::robot_platforms::detail
