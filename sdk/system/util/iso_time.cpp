/*
 * Turns microseconds since 1970 into ISO 8601 text with milliseconds. The time is split into a
 * whole second and a remainder: the second's text comes from a cache that each thread keeps per
 * zone, and the milliseconds and the UTC suffix are appended by hand. The two public functions
 * read the wall clock and take the same path.
 */
#include "system/util/iso_time.h"

#include <cstdio>
#include <stdexcept>
#include <time.h>

namespace vemo::system::util {
namespace detail {
namespace {

constexpr int64_t microsPerSecond = 1000000;

// The calendar conversion is the costly part (the C library takes a lock and
// looks at the zone each time); each thread keeps the text of its last second.
struct SecondText {
    // Marks an entry not yet filled. Seconds divided down from 64-bit microseconds never get that
    // low, so the first lookup converts.
    int64_t second = INT64_MIN;
    char text[64] = {};
};

void convertSecond(int64_t second, TimeZone zone, SecondText& out)
{
    const time_t seconds = static_cast<time_t>(second);
    tm fields{};
    if (zone == TimeZone::local) {
        if (localtime_r(&seconds, &fields) == nullptr)
            throw std::runtime_error("could not convert calendar time to local time");
    } else if (gmtime_r(&seconds, &fields) == nullptr) {
        throw std::runtime_error("could not convert calendar time to UTC time");
    }
    std::snprintf(out.text, sizeof out.text, "%04d-%02d-%02dT%02d:%02d:%02d", fields.tm_year + 1900,
                  fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    // Set last: when the conversion throws, the entry keeps its old second and the text that
    // belongs to it.
    out.second = second;
}

const SecondText& secondText(int64_t second, TimeZone zone)
{
    thread_local SecondText cache[2];
    SecondText& entry = cache[zone == TimeZone::local ? 0 : 1];
    if (entry.second != second)
        convertSecond(second, zone, entry);
    return entry;
}

int64_t floorDiv(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    // Rounds down for times before 1970. For -1 microsecond the quotient is 0 and the remainder
    // -1, so the second is -1 and the milliseconds come out as 999, not negative.
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

} // namespace

void formatIsoTime(int64_t unixMicroseconds, TimeZone zone, std::string& text)
{
    const int64_t second = floorDiv(unixMicroseconds, microsPerSecond);
    const int millis = static_cast<int>((unixMicroseconds - second * microsPerSecond) / 1000);
    text.assign(secondText(second, zone).text);
    const char tail[] = {'.', static_cast<char>('0' + millis / 100),
                         static_cast<char>('0' + millis / 10 % 10), static_cast<char>('0' + millis % 10)};
    text.append(tail, sizeof tail);
    if (zone == TimeZone::utc)
        text.append("+0000");
}

std::string formatIsoTime(int64_t unixMicroseconds, TimeZone zone)
{
    std::string text;
    formatIsoTime(unixMicroseconds, zone, text);
    return text;
}

int64_t wallClockMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

} // namespace detail

std::string formatLocalTimeIso8601()
{
    return detail::formatIsoTime(detail::wallClockMicroseconds(), detail::TimeZone::local);
}

std::string formatUtcTimeIso8601()
{
    return detail::formatIsoTime(detail::wallClockMicroseconds(), detail::TimeZone::utc);
}

} // namespace vemo::system::util
