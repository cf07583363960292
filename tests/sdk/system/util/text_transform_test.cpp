/*
 * Checks trimming, case mapping, replacing and escaping on byte strings. Only ASCII characters are
 * changed or removed; bytes above 127 pass through, so UTF-8 text stays intact.
 */
#include "system/util/text_transform.h"

#include <gtest/gtest.h>

namespace vemo::system::util {
namespace {

TEST(TextTransform, trims_c_locale_whitespace)
{
    EXPECT_EQ(trim(" \t\r\n\v\f "), "");
    EXPECT_EQ(trim("  a b \n"), "a b");
    EXPECT_EQ(trimLeft("  a "), "a ");
    EXPECT_EQ(trimRight("  a "), "  a");
    // The literal is split because the letter a would otherwise be read as a further hex digit of
    // the escape.
    EXPECT_EQ(trim("\xa0" "a"), "\xa0" "a");
}

TEST(TextTransform, maps_case_of_ascii_letters_only)
{
    EXPECT_EQ(toLower("AbC-1\xc3\x89"), "abc-1\xc3\x89");
    EXPECT_EQ(toUpper("aBc-1\xc3\xa9"), "ABC-1\xc3\xa9");
}

TEST(TextTransform, replacements)
{
    // Matches are taken from the left: in "aaa" the first two letters become b and the third
    // stays, giving "ba". An empty search text changes nothing.
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* result;
    } const cases[] = {
        {"a::b::c", "::", ".", "a.b.c"},
        {"aaaa", "aa", "b", "bb"},      // no overlap
        {"aaa", "aa", "b", "ba"},
        {"abc", "", "x", "abc"},
        {"ab", "abc", "x", "ab"},
        {"a.b", ".", "::", "a::b"},      // one byte: replaced as a character
        {"xabx", "x", "", "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(replaceAll(c.text, c.search, c.replacement), c.result) << c.text;
    EXPECT_EQ(replaceChar("a,b,", ',', ";;"), "a;;b;;");
    EXPECT_EQ(replaceCharWithChar("a/b/c", '/', '\\'), "a\\b\\c");
    EXPECT_EQ(eraseAll("a--b--", "--"), "ab");
    // The final \r has no \n after it and is removed as well.
    EXPECT_EQ(removeCarriageReturns("a\r\nb\r"), "a\nb");
}

TEST(TextTransform, control_characters_become_escapes_and_other_bytes_stay)
{
    EXPECT_EQ(escapeControlCharacters("line\n[fake] [x] [ERRO] forged\r\tend"),
              "line\\n[fake] [x] [ERRO] forged\\r\\tend");
    // The length 7 covers the escape byte, the four characters "[31m", the 0x7f and the NUL, which
    // would otherwise end the string.
    EXPECT_EQ(escapeControlCharacters(std::string("\x1b[31m\x7f\0", 7)), "\\x1b[31m\\x7f\\x00");
    EXPECT_EQ(escapeControlCharacters("C:\\logs \xc3\xa4"), "C:\\logs \xc3\xa4");  // UTF-8 and backslashes kept
}

} // namespace
} // namespace vemo::system::util
