/*
 * Feeds response header lines one by one into HttpHeaderLines and checks what it has gathered,
 * then checks two helpers that work on such lines. The collector keeps a status line apart from
 * the ordinary lines and publishes it only when a blank line closes its block. headerMapOf takes
 * lines with their ends already stripped, while contentLengthOf reads a raw one.
 */
#include "system/util/http_header_lines.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::system::util {
namespace {

// Passes the lines in order with their line ends still on, since the blank line that closes a
// block is recognised from them.
HttpHeaderLines collect(const std::vector<std::string>& lines)
{
    HttpHeaderLines headers;
    for (const std::string& line : lines)
        headers.add(line.data(), line.size());
    return headers;
}

TEST(HttpHeaderLinesTest, last_complete_block_gives_the_status_and_every_block_its_lines)
{
    struct Case {
        const char* label;
        std::vector<std::string> lines;
        std::string statusLine;
        std::vector<std::string> headerLines;
    };
    // In the redirect case the second block replaces the status with "HTTP/2 200", yet "Location:
    // /b" stays beside "C: 3". A block without its blank line leaves the status empty, and a
    // trailer, which has no status line, leaves the earlier status in place.
    const Case cases[] = {
        {"one block", {"HTTP/1.1 200 OK\r\n", "A: 1\r\n", "\r\n"}, "HTTP/1.1 200 OK", {"A: 1"}},
        {"interim 100 first",
         {"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 204 No Content\r\n", "B: 2\r\n", "\r\n"},
         "HTTP/1.1 204 No Content",
         {"B: 2"}},
        {"redirect then reply",
         {"HTTP/1.1 302 Found\r\n", "Location: /b\r\n", "\r\n", "HTTP/2 200\r\n", "C: 3\r\n", "\r\n"},
         "HTTP/2 200",
         {"Location: /b", "C: 3"}},
        {"bare line feeds", {"HTTP/1.0 200 OK\n", "D: 4\n", "\n"}, "HTTP/1.0 200 OK", {"D: 4"}},
        {"block cut before its end", {"HTTP/1.1 200 OK\r\n", "E: 5\r\n"}, "", {"E: 5"}},
        {"trailer after the block", {"HTTP/1.1 200 OK\r\n", "\r\n", "Checksum: 9\r\n", "\r\n"}, "HTTP/1.1 200 OK",
         {"Checksum: 9"}},
    };
    for (const Case& c : cases) {
        const HttpHeaderLines headers = collect(c.lines);
        EXPECT_EQ(headers.statusLine(), c.statusLine) << c.label;
        EXPECT_EQ(headers.lines(), c.headerLines) << c.label;
    }
}

TEST(HttpHeaderLinesTest, header_map_splits_at_the_first_colon_and_keeps_the_last_value)
{
    // One space after the colon is dropped, so two spaces leave " two". A line without a colon
    // becomes both key and value.
    const auto map = headerMapOf({"Tight:value", "Loose:  two", "Url: http://a:1/b", "Twice: one", "Twice: two",
                                  "no colon here", "Empty:"});
    const std::map<std::string, std::string> expected = {
        {"Tight", "value"}, {"Loose", " two"},      {"Url", "http://a:1/b"},         {"Twice", "two"},
        {"Empty", ""},      {"no colon here", "no colon here"},
    };
    EXPECT_EQ(map, expected);
}

TEST(HttpHeaderLinesTest, a_content_length_line_gives_its_length_and_nothing_else_does)
{
    struct Case {
        const char* line;
        boost::optional<uint64_t> length;
    };
    // A number too large for 64 bits is held at UINT64_MAX instead of wrapping to a small length.
    // No digits or a minus sign gives none, which differs from a length of zero.
    const Case cases[] = {
        {"Content-Length: 1000\r\n", uint64_t(1000)},
        {"content-length:\t7\r\n", uint64_t(7)},
        {"Content-Length: 99999999999999999999999\r\n", UINT64_MAX},
        {"Content-Length: \r\n", boost::none},
        {"Content-Length: -5\r\n", boost::none},
        {"X-Content-Length: 5\r\n", boost::none},
        {"Content-Type: 5\r\n", boost::none},
    };
    for (const Case& c : cases) {
        const std::string line = c.line;
        EXPECT_EQ(contentLengthOf(line.data(), line.size()), c.length) << c.line;
    }
}

} // namespace
} // namespace vemo::system::util
