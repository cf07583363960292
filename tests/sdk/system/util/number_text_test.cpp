/*
 * Checks how numbers become text and how text becomes numbers, mostly at the edges of each type.
 * The parsing tests seed the output variable before a call, so that both the returned bool and the
 * fate of the output can be checked. The 32-bit parsers leave the output alone on failure, while
 * the wide and real ones write it even then. The last test changes the locale of the whole process
 * and has to put it back.
 */
#include "system/util/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace vemo::system::util {
namespace {

TEST(NumberText, formats_integers_and_reals_like_printf)
{
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(intToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(uintToString(4294967295u), "4294967295");
    EXPECT_EQ(int64ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(uint64ToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(floatToString(0.5f), "0.500000");
    EXPECT_EQ(doubleToString(-1.25), "-1.250000");
}

TEST(NumberText, huge_real_gives_its_whole_text)
{
    const std::string text = doubleToString(1e300);
    // 1e300 has 301 digits before the point; the point and six decimals add 7, which makes 308
    // characters.
    EXPECT_EQ(text.size(), 301u + 7u);
    EXPECT_EQ(text.substr(0, 4), "1000");
    EXPECT_EQ(text.substr(text.size() - 7), ".000000");
}

struct IntCase {
    const char* text;
    int radix;
    bool ok;
    int32_t value;
};

TEST(NumberText, parse_int_accepts_only_fully_consumed_text)
{
    const IntCase cases[] = {
        {"12", 10, true, 12},         {"", 10, true, 0},
        {"  -7", 10, true, -7},       {"+5", 10, true, 5},
        {"0x1A", 16, true, 26},       {"1a", 16, true, 26},
        {"4294967297", 10, true, 1},  // no range check: the low 32 bits
        {"12 ", 10, false, 99},       {"abc", 10, false, 99},
        {" ", 10, false, 99},         {"1.5", 10, false, 99},
        {"19", 8, false, 99},
    };
    for (const IntCase& c : cases) {
        // No successful row expects 99, so finding it afterwards proves that nothing was written.
        int32_t value = 99;
        EXPECT_EQ(parseInt(c.text, value, c.radix), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text; // untouched on failure
        int32_t other = 99;
        EXPECT_EQ(parseLong(c.text, other, c.radix), c.ok) << c.text;
        EXPECT_EQ(other, c.value) << c.text;
    }
}

TEST(NumberText, parse_int_refuses_text_with_an_embedded_nul)
{
    int32_t value = 3;
    // The literal is split so that the escape does not read on as \02, and the length 3 keeps the
    // bytes from the NUL onwards.
    EXPECT_FALSE(parseInt(std::string("1\0" "2", 3), value));
    EXPECT_EQ(value, 3);
}

TEST(NumberText, wide_parsers_always_write_their_output)
{
    int64_t i64 = 5;
    EXPECT_FALSE(parseInt64("abc", i64));
    EXPECT_EQ(i64, 0);
    EXPECT_TRUE(parseInt64("-9223372036854775808", i64));
    EXPECT_EQ(i64, std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(parseInt64("ff", i64, 16));
    EXPECT_EQ(i64, 255);

    uint64_t u64 = 5;
    EXPECT_TRUE(parseUInt64("18446744073709551615", u64));
    EXPECT_EQ(u64, std::numeric_limits<uint64_t>::max());
    EXPECT_FALSE(parseUInt64("7x", u64));
    // The 7 read before the x is stored although the call fails, so only the returned bool tells
    // whether the text was a number.
    EXPECT_EQ(u64, 7u);

    double d = 1;
    EXPECT_TRUE(parseDouble("-2.5e3", d));
    EXPECT_EQ(d, -2500.0);
    EXPECT_FALSE(parseDouble("2.5 ", d));
    EXPECT_EQ(d, 2.5);

    float f = 1;
    EXPECT_TRUE(parseFloat("0.25", f));
    EXPECT_EQ(f, 0.25f);
    // 1e300 is beyond the range of float, yet this counts as a success that stores infinity.
    EXPECT_TRUE(parseFloat("1e300", f));
    EXPECT_TRUE(std::isinf(f));
}

TEST(NumberText, reals_use_the_point_whatever_the_process_locale)
{
    // Copied because a later setlocale call may overwrite the storage behind the returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // locales-all (scripts/install-deps) provides the comma locale.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    double d = 0;
    const bool parsed = parseDouble("1.5", d);
    const std::string text = doubleToString(1.5);
    // Restored before any expectation is checked, so that a failure cannot leave the comma locale
    // to later tests.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_TRUE(parsed);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(text, "1.500000");
}

} // namespace
} // namespace vemo::system::util
