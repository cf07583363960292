// The current wall-clock time as ISO 8601 text: local for log records, UTC with
// "+0000" for peers. Any thread; throws std::runtime_error when the C library
// cannot convert the calendar time.
#pragma once

#include <cstdint>
#include <string>

namespace vemo::system::util {

// "2024-03-05T07:08:09.045"
std::string formatLocalTimeIso8601();
// "2024-03-05T07:08:09.045+0000"
std::string formatUtcTimeIso8601();

namespace detail {

enum class TimeZone { local, utc };

// The same texts for a given time, in microseconds since 1970 (UTC). Milliseconds
// truncate: 23:59:59.9996 is written as 23:59:59.999.
std::string formatIsoTime(int64_t unixMicroseconds, TimeZone zone);
// Writes into text, reusing its storage.
void formatIsoTime(int64_t unixMicroseconds, TimeZone zone, std::string& text);
int64_t wallClockMicroseconds();

} // namespace detail
} // namespace vemo::system::util
