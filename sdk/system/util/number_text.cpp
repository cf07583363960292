/*
 * Converts numbers with snprintf and the strto functions under one "C" locale, so the decimal
 * point is '.' whatever locale the process has set. The parsers share one success test, that the
 * conversion stopped exactly at the end of the text. The 32-bit types are parsed wide first and
 * then narrowed.
 */
#include "system/util/number_text.h"

#include <cinttypes>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace vemo::system::util {
namespace {

locale_t cLocale()
{
    // Made once, on first use, and kept for the life of the process.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// Formats in the "C" locale for this thread only. The buffer is large enough
// for any "%f" of a double (about 320 characters), so no value is cut.
template <typename T>
std::string format(const char* pattern, T value)
{
    char buffer[512];
    const locale_t previous = uselocale(cLocale());
    const int written = std::snprintf(buffer, sizeof buffer, pattern, value);
    // Put back before returning, or the caller's thread would stay in the "C" locale.
    uselocale(previous);
    return written > 0 ? std::string(buffer, static_cast<size_t>(written)) : std::string();
}

bool consumedAll(const std::string& text, const char* end)
{
    // Compares with size(), not the terminator, so text with an embedded NUL fails. Empty text
    // passes, as end stays at its start.
    return end == text.c_str() + text.size();
}

bool parseSigned(const std::string& text, int64_t& value, int radix)
{
    char* end = nullptr;
    // Digits beyond the range are still consumed: the value stops at the int64_t limit and the
    // parse succeeds.
    value = strtoll_l(text.c_str(), &end, radix, cLocale());
    return consumedAll(text, end);
}

bool parseReal(const std::string& text, double& value)
{
    char* end = nullptr;
    value = strtod_l(text.c_str(), &end, cLocale());
    return consumedAll(text, end);
}

// IEEE narrowing, spelled out: an out-of-range double becomes an infinity.
float narrow(double wide)
{
    if (wide > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (wide < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    // A NaN fails both comparisons above and stays NaN through the cast.
    return static_cast<float>(wide);
}

} // namespace

std::string intToString(int32_t value) { return format("%" PRId32, value); }
std::string uintToString(uint32_t value) { return format("%" PRIu32, value); }
std::string int64ToString(int64_t value) { return format("%" PRId64, value); }
std::string uint64ToString(uint64_t value) { return format("%" PRIu64, value); }
std::string floatToString(float value) { return format("%f", static_cast<double>(value)); }
std::string doubleToString(double value) { return format("%f", value); }

bool parseInt(const std::string& text, int32_t& value, int radix)
{
    int64_t wide = 0;
    if (!parseSigned(text, wide, radix)) return false;
    // Keeps the low 32 bits: "4294967301" gives 5 and "4294967295" gives -1.
    value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
    return true;
}

bool parseLong(const std::string& text, int32_t& value, int radix)
{
    return parseInt(text, value, radix);
}

bool parseInt64(const std::string& text, int64_t& value, int radix)
{
    return parseSigned(text, value, radix);
}

bool parseUInt64(const std::string& text, uint64_t& value)
{
    char* end = nullptr;
    // A minus sign negates in unsigned arithmetic: "-1" gives 18446744073709551615.
    value = strtoull_l(text.c_str(), &end, 10, cLocale());
    return consumedAll(text, end);
}

bool parseFloat(const std::string& text, float& value)
{
    double wide = 0;
    const bool ok = parseReal(text, wide);
    // Written on failure too: "1.5x" stores 1.5 and returns false.
    value = narrow(wide);
    return ok;
}

bool parseDouble(const std::string& text, double& value)
{
    return parseReal(text, value);
}

} // namespace vemo::system::util
