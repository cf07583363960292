/*
 * Checks that a number is shown with no more digits than its own type, float or double, needs to
 * tell it apart, also after its decimal point is shifted. Each row holds the finished text and not
 * the number, because the rows mix both types and a common field would convert one to the other.
 */
#include "system/util/readable_number.h"

#include "core/pi.h"

#include <gtest/gtest.h>

#include <limits>

namespace vemo::system::util {
namespace {

using vemo::core::pi;

struct ReadableCase {
    const char* label;
    // Owns its characters, since the text is computed while the table is built; the other fields
    // point at literals.
    std::string text;
    const char* expected;
};

TEST(ReadableNumber, shows_the_shortest_text_of_the_values_own_precision)
{
    // The yaw field holds a float; in degrees it is 180.00000495094017 as a double.
    const float yawDegrees = static_cast<float>(static_cast<double>(3.14159274f) * 180 / pi);
    // The second argument of readableScaledNumber is a power of ten: 0.236 with 2 gives 23.6, and
    // 1234.5 with -3 gives 1.2345. A result too large for double reads "inf", and negative zero
    // loses its sign.
    const ReadableCase cases[] = {
        {"0.36 not 0.35999999999999999", readableNumber(0.36), "0.36"},
        {"0.236", readableNumber(0.236), "0.236"},
        {"0.236 m in cm", readableScaledNumber(0.236, 2), "23.6"},
        {"0.36 m in cm", readableScaledNumber(0.36, 2), "36"},
        {"float 0.7 not 0.699999988", readableNumber(0.7f), "0.7"},
        {"float 0.28 m in cm", readableScaledNumber(0.28f, 2), "28"},
        {"float pi radians in degrees", readableNumber(yawDegrees), "180"},
        {"double pi radians in degrees", readableNumber(pi * 180 / pi), "180"},
        {"1e-7", readableNumber(1e-7), "1e-07"},
        {"123456789.0", readableNumber(123456789.0), "123456789"},
        {"negative zero", readableNumber(-0.0), "0"},
        {"negative float zero", readableNumber(-0.0f), "0"},
        {"negative", readableNumber(-0.1), "-0.1"},
        {"fraction to percent", readableScaledNumber(0.3f, 2), "30"},
        {"metres to millimetres down", readableScaledNumber(1234.5, -3), "1.2345"},
        {"a double needing 17 digits keeps them", readableNumber(0.1 + 0.2), "0.30000000000000004"},
        {"past the range", readableScaledNumber(std::numeric_limits<double>::max(), 1), "inf"},
        {"infinity", readableScaledNumber(-std::numeric_limits<float>::infinity(), 2), "-inf"},
    };
    for (const ReadableCase& c : cases) EXPECT_EQ(c.text, c.expected) << c.label;
}

} // namespace
} // namespace vemo::system::util
