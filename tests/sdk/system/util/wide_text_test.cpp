/*
 * Checks conversions between UTF-8 and wide text. utf8ToWideString and toNarrowString are lenient:
 * they return true and leave out what does not convert. toWideString and toAnsiString are strict:
 * they return false and empty the output. The expected values put U+1F600 in a single element, so
 * the tests need a wchar_t wider than 16 bits.
 */
#include "system/util/wide_text.h"

#include <gtest/gtest.h>

namespace vemo::system::util {
namespace {

TEST(WideText, utf8_round_trips_through_wide_text)
{
    // Holds one character of each UTF-8 length, from one byte to four.
    const std::string utf8 = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"; // a é € 😀
    std::wstring wide;
    EXPECT_TRUE(utf8ToWideString(utf8, wide));
    EXPECT_EQ(wide, (std::wstring{L'a', wchar_t(0xE9), wchar_t(0x20AC), wchar_t(0x1F600)}));
    std::string back;
    EXPECT_TRUE(toNarrowString(wide, back));
    EXPECT_EQ(back, utf8);
}

TEST(WideText, lenient_utf8_decoding_skips_malformed_sequences)
{
    struct Case {
        std::string utf8;
        std::wstring wide;
    } const cases[] = {
        {"a\x80" "b", L"ab"},                 // stray continuation
        {"a\xc3", L"a"},                      // incomplete at the end
        {"\xc3" "a", L"a"},                   // broken: resume at the breaking byte
        {"\xc0\xaf" "x", L"x"},               // overlong
        {"\xed\xa0\x80" "y", L"y"},           // encoded surrogate
        {"\xf4\x90\x80\x80" "z", L"z"},       // beyond U+10FFFF
        {"\xe2\x82" "c", L"c"},               // truncated three-byte form
    };
    for (const Case& c : cases) {
        // Old content would show up in the comparison if the call appended instead of replacing.
        std::wstring wide = L"old";
        EXPECT_TRUE(utf8ToWideString(c.utf8.data(), c.utf8.size(), wide));
        EXPECT_EQ(wide, c.wide);
    }
}

TEST(WideText, narrowing_joins_surrogate_pairs_and_drops_unpaired_ones)
{
    // The first two values are a surrogate pair: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which
    // takes four bytes in UTF-8. 0xDC00 has no high half before it and 0x110000 lies past the last
    // code point, so both are dropped.
    const std::wstring wide{wchar_t(0xD83D), wchar_t(0xDE00), L'a', wchar_t(0xDC00), wchar_t(0x110000), L'b'};
    std::string narrow;
    EXPECT_TRUE(toNarrowString(wide, narrow));
    EXPECT_EQ(narrow, "\xf0\x9f\x98\x80" "ab");
}

TEST(WideText, strict_conversions_refuse_what_does_not_convert)
{
    std::wstring wide = L"old";
    EXPECT_TRUE(toWideString("x", 0, wide));
    EXPECT_EQ(wide, L"");
    wide = L"old";
    // A negative length counts as empty text: the call succeeds and clears the output.
    EXPECT_TRUE(toWideString("x", -3, wide));
    EXPECT_EQ(wide, L"");
    EXPECT_TRUE(toWideString("\xc3\xa9!", 3, wide));
    EXPECT_EQ(wide, (std::wstring{wchar_t(0xE9), L'!'}));
    EXPECT_FALSE(toWideString(nullptr, 2, wide));
    EXPECT_EQ(wide, L"");
    wide = L"old";
    // The byte 0xff never occurs in UTF-8. The valid "a" before it is discarded too, so no partial
    // result is left.
    EXPECT_FALSE(toWideString("a\xff", 2, wide));
    EXPECT_EQ(wide, L"");

    std::string narrow = "old";
    EXPECT_TRUE(toAnsiString(L"\u00e9", 1, narrow));
    EXPECT_EQ(narrow, "\xc3\xa9");
    const wchar_t lone[] = {L'a', wchar_t(0xD800)};
    EXPECT_FALSE(toAnsiString(lone, 2, narrow));
    EXPECT_EQ(narrow, "");
    narrow = "old";
    EXPECT_FALSE(toAnsiString(nullptr, 1, narrow));
    EXPECT_EQ(narrow, "");
    narrow = "old";
    // Null is accepted with length 0, whereas the same pointer with length 1 fails above.
    EXPECT_TRUE(toAnsiString(nullptr, 0, narrow));
    EXPECT_EQ(narrow, "");
}

} // namespace
} // namespace vemo::system::util
