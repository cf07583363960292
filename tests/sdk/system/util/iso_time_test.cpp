/*
 * Checks the time texts first by shape, for the current time, and then by exact value, for fixed
 * microsecond counts since 1970. The UTC form ends in "+0000" and the local form has no suffix.
 * The local test changes the TZ variable of the whole process and puts it back before it checks
 * the result.
 */
#include "system/util/iso_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <cctype>
#include <string>

namespace vemo::system::util {
namespace {

using detail::formatIsoTime;
using detail::TimeZone;

// 2024-03-05T07:08:09 UTC
constexpr int64_t sampleSecond = 1709622489;

// 'd' stands for any digit.
bool hasShape(const std::string& text, const std::string& shape)
{
    // Equal sizes keep the index into shape within bounds below.
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // isdigit is undefined for negative values, which a plain char can hold.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (shape[i] == 'd' ? !digit : text[i] != shape[i])
            return false;
    }
    return true;
}

TEST(IsoTime, current_texts_have_their_fixed_shape)
{
    const std::string local = formatLocalTimeIso8601();
    const std::string utc = formatUtcTimeIso8601();
    EXPECT_TRUE(hasShape(local, "dddd-dd-ddTdd:dd:dd.ddd")) << local;
    EXPECT_TRUE(hasShape(utc, "dddd-dd-ddTdd:dd:dd.ddd+0000")) << utc;
}

TEST(IsoTime, fields_are_padded_and_milliseconds_truncate)
{
    struct Case {
        int64_t micros;
        const char* expected;
    };
    // 60710 seconds after 07:08:09 is 23:59:59, where rounding 999600 microseconds up would move
    // the text to the next day. -1 must round down to the last millisecond of 1969, not toward
    // zero into 1970.
    const Case cases[] = {
        {sampleSecond * 1000000 + 45000, "2024-03-05T07:08:09.045+0000"},
        {sampleSecond * 1000000 + 45999, "2024-03-05T07:08:09.045+0000"},
        {(sampleSecond + 60710) * 1000000 + 999600, "2024-03-05T23:59:59.999+0000"},
        {0, "1970-01-01T00:00:00.000+0000"},
        {-1, "1969-12-31T23:59:59.999+0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatIsoTime(c.micros, TimeZone::utc), c.expected) << c.micros;
}

TEST(IsoTime, local_text_follows_the_zone_without_suffix)
{
    const char* saved = std::getenv("TZ");
    // Copied at once because setenv may invalidate the text getenv points to. Afterwards the
    // pointer only tells whether TZ was set.
    const std::string savedZone = saved ? saved : "";
    setenv("TZ", "UTC-2", 1);  // two hours east of UTC
    tzset();
    const std::string text = formatIsoTime(sampleSecond * 1000000 + 123456, TimeZone::local);
    if (saved)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library reads TZ again here, so later tests see the restored zone.
    tzset();
    EXPECT_EQ(text, "2024-03-05T09:08:09.123");
}

} // namespace
} // namespace vemo::system::util
