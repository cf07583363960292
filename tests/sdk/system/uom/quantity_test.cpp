/*
 * Checks the parsing of text such as "2.5km/hour" into numbers in base units. The text is split
 * into a number and the units above and below the fraction line, and the unit ratios then scale
 * the number. Float targets accept fractions, while integer targets take whole numbers, truncate
 * the scaled result and refuse what does not fit. A refused text leaves the output variable as it
 * was, and the tables check this with a marker value.
 */
#include "system/uom/quantity.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::system::uom {
namespace {

struct FloatCase {
    const char* text;
    bool accepted;
    float value;
};

TEST(Quantity, float_fields_read_the_grammar_and_convert_to_base_units)
{
    // "2.5km/hour" is 2.5 * 1000 / 3600 = 0.694444. Mass is based on the kilogram, so "500g" gives
    // 0.5. Temperatures scale without an offset: "9fahrenheit" is 9 * 5 / 9 = 5. A space may stand
    // before an operator but not after it, so "5 /s" passes and "5/ s" fails. Empty or blank text
    // counts as 0.
    const FloatCase cases[] = {
        {"", true, 0},         {"   ", true, 0},        {"10", true, 10},       {" 10 m ", true, 10},
        {"10m", true, 10},     {"1km", true, 1000},     {"5/s", true, 5},       {"5 /s", true, 5},
        {"5 / s", false, 0},   {"5/ s", false, 0},      {"5 m*", false, 0},     {"5 m/", false, 0},
        {"1e3", false, 0},     {"10 20", false, 0},     {"m", false, 0},        {"5m2", false, 0},
        {"5 %", false, 0},     {"5 M", false, 0},       {"5 furlong", false, 0}, {"3 celsius", true, 3},
        {"3 kg/celsius", false, 0}, {"1/fahrenheit", false, 0}, {"3 kg/kelvin", true, 3}, {"2kg", true, 2},
        {"500g", true, 0.5f},  {"5.", true, 5},         {".5", true, 0.5f},     {".", false, 0},
        {"+", false, 0},       {"1 m m", true, 1},      {"0.35m", true, 0.35f}, {"2.5km/hour", true, 0.694444444f},
        {"9fahrenheit", true, 5}, {"20celsius", true, 20}, {"-2 mm", true, -0.002f}, {"1 Km", false, 0},
        {"1 kg/m s", true, 1}, {"1 inch", true, 0.0254f}, {"5 \xc3\xa9", false, 0},
    };
    for (const auto& c : cases) {
        // The marker -123 must survive a refusal.
        float out = -123;
        EXPECT_EQ(parseQuantity(c.text, out), c.accepted) << c.text;
        EXPECT_FLOAT_EQ(out, c.accepted ? c.value : -123.0f) << c.text;
    }
}

TEST(Quantity, half_pi_and_ninety_degrees_are_the_same_float)
{
    float pi = 0, deg = 0, degree = 0;
    ASSERT_TRUE(parseValueWithUnit("0.5pi", pi));
    ASSERT_TRUE(parseValueWithUnit("90deg", deg));
    ASSERT_TRUE(parseValueWithUnit("90 degree", degree));
    // Compared exactly, not within a tolerance: both spellings have to round to the same float.
    EXPECT_EQ(pi, deg);
    EXPECT_EQ(deg, degree);
    EXPECT_FLOAT_EQ(deg, 1.5707964f);
}

TEST(Quantity, integer_fields_truncate_and_refuse_fractions_and_out_of_range_values)
{
    struct Case {
        const char* text;
        bool accepted;
        std::uint16_t value;
    };
    // "1500 mm" is 1500 / 1000 = 1.5 and truncates to 1. "5.0" is refused for its decimal point
    // although its value is whole, and "1 day" because 86400 exceeds 65535.
    const Case cases[] = {
        {"1500 mm", true, 1}, {"90deg", true, 1}, {"2 minute", true, 120}, {"65535", true, 65535},
        {"5.0", false, 0},    {"0.5km", false, 0}, {"5.", false, 0},       {".5", false, 0},
        {"-1", false, 0},     {"65536", false, 0}, {"70000", false, 0},    {"1 day", false, 0},
        {"-0", true, 0},      {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        std::uint16_t out = 7;
        EXPECT_EQ(parseQuantity(c.text, out), c.accepted) << c.text;
        EXPECT_EQ(out, c.accepted ? c.value : 7) << c.text;
    }
}

// The ratio itself can overflow as well as the number. Eleven factors of a million make 10^66, a
// multiple of 2^64, so an unchecked 64-bit denominator would become exactly 0.
TEST(Quantity, integer_products_that_leave_64_bits_are_refused_not_wrapped)
{
    std::int64_t signedOut = 0;
    std::uint64_t unsignedOut = 0;
    EXPECT_TRUE(parseQuantity("-3 km", signedOut));
    EXPECT_EQ(signedOut, -3000);
    // 10^17 * 1000 = 10^20, above the unsigned maximum of about 1.8 * 10^19.
    EXPECT_FALSE(parseQuantity("100000000000000000 km", unsignedOut));
    // Eleven micro units: the denominator would wrap to zero.
    EXPECT_FALSE(parseQuantity("1 um um um um um um um um um um um", unsignedOut));
    // The number alone is the lowest int64_t value and fits; the factor of 1000 takes it out of
    // range.
    EXPECT_FALSE(parseQuantity("-9223372036854775808 km", signedOut));
    std::int8_t small = 0;
    EXPECT_FALSE(parseQuantity("-129", small));
    EXPECT_TRUE(parseQuantity("-128", small));
    EXPECT_EQ(small, -128);
}

TEST(Quantity, float_results_beyond_the_float_range_are_refused)
{
    float out = 1;
    // Forty nines are about 10^40, already beyond the float maximum of about 3.4 * 10^38.
    EXPECT_FALSE(parseQuantity(std::string(40, '9') + " km", out));
    EXPECT_EQ(out, 1);
}

TEST(Quantity, tokenizer_puts_units_on_the_side_of_the_last_operator)
{
    std::string number;
    std::vector<Unit> top, bottom;
    // An operator holds until the next one: after "/" both m and s go below, and "*" switches
    // back, so cd goes on top. This is why "1 kg/m s" divides by both units.
    ASSERT_TRUE(tokenizeQuantity(" -1.5 kg/m s*cd", number, top, bottom));
    EXPECT_EQ(number, "-1.5");
    EXPECT_EQ(top, (std::vector<Unit>{Unit::kilogram, Unit::candela}));
    EXPECT_EQ(bottom, (std::vector<Unit>{Unit::metre, Unit::second}));
}

TEST(Quantity, unit_names_and_ratios_follow_the_table)
{
    EXPECT_EQ(unitFromName("deg"), std::make_pair(true, Unit::degree));
    EXPECT_EQ(unitFromName("cd"), std::make_pair(true, Unit::candela));
    // Names are case-sensitive.
    EXPECT_FALSE(unitFromName("Degree").first);
    EXPECT_FALSE(unitFromName("").first);
    EXPECT_EQ(unitRatio(Unit::pi).numerator, 314159265359ull);
    EXPECT_EQ(unitRatio(Unit::pi).denominator, 100000000000ull);
    // 1000/1 times 1/1000 reduces to 1.
    EXPECT_EQ((unitRatio(Unit::kilometre) * unitRatio(Unit::millimetre)).value(), 1u);
    EXPECT_DOUBLE_EQ(unitFloatRatio(Unit::fahrenheit).numerator, 5.0);
    try {
        // The cast yields a value with no table entry, which must throw rather than return some
        // ratio.
        unitRatio(static_cast<Unit>(33));
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid unit");
    }
}

} // namespace
} // namespace vemo::system::uom
