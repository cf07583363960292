/*
 * Checks the verdict that KaironReplyStart reaches from the first bytes of a reply: blank,
 * undecided, possible or impossible. One table feeds each byte string whole, then again as two
 * growing reads, and holds the verdict against what the JsonCpp reader makes of the same bytes.
 * Reads are cumulative: each passes the buffer from its beginning with the new total length, not
 * just the bytes that came in since. The second test follows one verdict over a growing buffer and
 * a reset().
 */
#include "robot_platforms/detail/kairon_reply_start.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

namespace vemo::robot_platforms::detail::test {
namespace {

using Verdict = KaironReplyStart::Verdict;

Verdict readWhole(const std::string& bytes)
{
    KaironReplyStart start;
    return start.read(bytes.data(), bytes.size());
}

// Passing begin and end pointers hands over the NUL row whole, and the final false only stops
// comments from being collected, not from being accepted.
bool readerTakesAsObject(const std::string& bytes)
{
    Json::Value value;
    return Json::Reader().parse(bytes.data(), bytes.data() + bytes.size(), value, false) && value.isObject();
}

TEST(KaironReplyStart, judges_a_reply_by_its_first_bytes_as_the_reader_would_take_it)
{
    const struct {
        const char* name;
        std::string bytes;
        Verdict verdict;
    } cases[] = {
        {"nothing", "", Verdict::blank},
        {"white space", " \t\r\n\r\n", Verdict::blank},
        {"a whole comment", "/* robot */ \n", Verdict::blank},
        {"an object", "{\"request_id\":1", Verdict::possible},
        {"an empty object", "{}", Verdict::possible},
        {"an object after white space and comments", "\r\n// v3\n/* a\n*b */{ /**/ \"", Verdict::possible},
        {"an object opened only", "{ \t", Verdict::undecided},
        {"a comment not yet closed", "/* **", Verdict::undecided},
        {"an array", "[ -1", Verdict::possible},
        {"a string", "\"x\x01", Verdict::possible},
        {"a number so far", "-12.5e+3 ", Verdict::undecided},
        {"a literal so far", "fals", Verdict::undecided},
        {"a literal and a comment", "null// end", Verdict::undecided},
        {"an HTTP answer", "HTTP/1.1 400 Bad Request", Verdict::impossible},
        {"a byte order mark", "\xEF\xBB\xBF{}", Verdict::impossible},
        {"a NUL", std::string("\0{}", 3), Verdict::impossible},
        {"a slash alone", "/x", Verdict::impossible},
        {"a key not quoted", "{request_id", Verdict::impossible},
        {"an array of garbage", "[?", Verdict::impossible},
        {"a wrong letter", "tru3", Verdict::impossible},
        {"a literal cut by white space", "t rue", Verdict::impossible},
        {"a banner after a number", "220 mail ready", Verdict::impossible},
        {"random bytes after a digit", "9\x1d\x1dT", Verdict::impossible},
    };
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.name);
        EXPECT_EQ(readWhole(reply.bytes), reply.verdict);
        // This holds in one direction only: an object the reader accepts must be possible, but a
        // possible reply need not parse, as {"request_id":1 without its closing brace shows.
        if (readerTakesAsObject(reply.bytes))
            EXPECT_EQ(reply.verdict, Verdict::possible) << "the reader takes it as a reply";
        // Read after read, wherever the reads are cut, the verdict is the same.
        for (std::size_t cut = 0; cut <= reply.bytes.size(); ++cut) {
            // For "tru3" cut at 3, the first read sees only tru, which may still become true; the
            // second meets the 3 and must turn to impossible.
            KaironReplyStart start;
            start.read(reply.bytes.data(), cut);
            EXPECT_EQ(start.read(reply.bytes.data(), reply.bytes.size()), reply.verdict) << "cut at " << cut;
        }
    }
}

TEST(KaironReplyStart, a_verdict_holds_until_the_next_reply_begins)
{
    KaironReplyStart start;
    std::string bytes = "{\"result\":";
    ASSERT_EQ(start.read(bytes.data(), bytes.size()), Verdict::possible);
    bytes += "\x01 not read: a large reply costs nothing more";
    EXPECT_EQ(start.read(bytes.data(), bytes.size()), Verdict::possible);
    // A settled verdict belongs to one reply, so the next has to be announced; then the first byte
    // counts again, and no JSON value begins with '?'.
    start.reset();
    bytes[0] = '?';
    EXPECT_EQ(start.read(bytes.data(), bytes.size()), Verdict::impossible);
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
