/*
 * Checks two ways to put text into a URL path. encodePathSegment percent-encodes what may not
 * stand as it is, so a slash in the text cannot split the segment, and refuses control characters.
 * encodeWordPath changes nothing and refuses all but plain words separated by single slashes. Both
 * refuse by throwing std::invalid_argument with the text "path".
 */
#include "system/util/url_path_segment.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vemo::system::util {
namespace {

TEST(UrlPathSegment, one_segment_keeps_unreserved_bytes_and_encodes_the_rest)
{
    // "." and ".." alone would be read as steps within the path, so their dots are encoded. In
    // "../x" the encoded slash already makes one ordinary segment, and the dots stay.
    struct Case {
        std::string text;
        const char* encoded;
    } const cases[] = {
        {"dock-1.a_b~", "dock-1.a_b~"},
        {"a/b 1", "a%2Fb%201"},
        {"?#%&+=:@", "%3F%23%25%26%2B%3D%3A%40"},
        {"\xC3\xA9", "%C3%A9"},
        {"", ""},
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"...", "..."},
        {"../x", "..%2Fx"},
    };
    for (const Case& c : cases) EXPECT_EQ(encodePathSegment(c.text), c.encoded) << c.text;
}

TEST(UrlPathSegment, control_characters_are_refused)
{
    for (const std::string& text : {std::string("a\nb"), std::string("\r"), std::string("a\x7f"),
                                   std::string("a\0b", 3), std::string("\t")}) {
        try {
            encodePathSegment(text);
            // Reached only when the call returns normally, which would otherwise pass unnoticed.
            ADD_FAILURE() << "not refused";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "path");
        }
    }
}

TEST(UrlPathSegment, word_paths_pass_plain_words_and_refuse_everything_else)
{
    EXPECT_EQ(encodeWordPath("topic/subscribe"), "topic/subscribe");
    EXPECT_EQ(encodeWordPath("Log_2/a1"), "Log_2/a1");
    // A wholly empty path is accepted, although an empty word inside one, as in "a//b" or "a/", is
    // refused.
    EXPECT_EQ(encodeWordPath(""), "");
    for (const char* text : {"a/../b", "..", ".", "a.b", "a?b", "a#b", "a%2F", "a b", "a//b", "/a", "a/", "a\nb",
                             "a-b", "\xC3\xA9"}) {
        try {
            encodeWordPath(text);
            ADD_FAILURE() << text << ": not refused";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "path") << text;
        }
    }
}

} // namespace
} // namespace vemo::system::util
