/*
 * Checks prefix, suffix, search and blank tests on short strings, with most weight on empty and
 * out-of-range arguments. An empty search text is not treated alike everywhere: startsWith,
 * endsWith and contains accept it, while find reports npos.
 */
#include "system/util/text_search.h"

#include <gtest/gtest.h>

namespace vemo::system::util {
namespace {

TEST(TextSearch, prefix_and_suffix_tests)
{
    struct Case {
        const char* text;
        const char* affix;
        bool starts;
        bool ends;
    } const cases[] = {
        {"abc", "", true, true},    {"abc", "abc", true, true}, {"abc", "ab", true, false},
        {"abc", "bc", false, true}, {"ab", "abc", false, false}, {"", "", true, true},
        {"", "a", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startsWith(c.text, c.affix), c.starts) << c.text << " / " << c.affix;
        EXPECT_EQ(endsWith(c.text, c.affix), c.ends) << c.text << " / " << c.affix;
    }
    EXPECT_TRUE(startsWithChar("ab", 'a'));
    // Empty text has no first character, so not even '\0' matches. Reading index 0 without a
    // length check would find the terminator and say true.
    EXPECT_FALSE(startsWithChar("", '\0'));
    EXPECT_TRUE(endsWithChar("ab", 'b'));
    EXPECT_FALSE(endsWithChar("", '\0'));
}

TEST(TextSearch, find_and_contains)
{
    // In the second row the search starts at 2, past the match at 1, and the remaining "ab" is too
    // short. A start beyond the end, such as 9 in "abc", gives npos and no exception.
    struct Case {
        const char* text;
        size_t start;
        const char* part;
        size_t found;
    } const cases[] = {
        {"aaab", 0, "aab", 1},
        {"aaab", 2, "aab", std::string::npos},
        {"abc", 0, "", std::string::npos},
        {"ab", 0, "abc", std::string::npos},
        {"abcabc", 1, "abc", 3},
        {"abc", 9, "a", std::string::npos},
    };
    for (const Case& c : cases) EXPECT_EQ(find(c.text, c.start, c.part), c.found) << c.text << " " << c.part;
    EXPECT_TRUE(contains("aaab", "aab"));
    EXPECT_TRUE(contains("x", ""));
    EXPECT_FALSE(contains("x", "y"));
    EXPECT_TRUE(containsChar("xyz", 'z'));
    EXPECT_FALSE(containsChar("xyz", 'a'));
    // Starting at 2 skips the dot at 1; the result 3 counts from the start of the text, not from
    // the start of the search.
    EXPECT_EQ(findChar("a.b.c", '.', 2), 3u);
    EXPECT_EQ(findChar("abc", '.', 0), std::string::npos);
}

TEST(TextSearch, blank_means_only_c_locale_whitespace)
{
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank(" \t\n\v\f\r"));
    EXPECT_FALSE(isBlank(" x "));
    EXPECT_FALSE(isBlank("\xa0")); // a byte above 127 is no whitespace
}

} // namespace
} // namespace vemo::system::util
