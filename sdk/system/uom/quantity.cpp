/*
 * Turns text such as "90km/hour" into a number in base units. A byte-wise state machine splits the
 * text into number text and two unit lists, a C library function reads the number, and the units'
 * ratios are then multiplied in. The integer parsers compute in checked 64-bit arithmetic, the
 * float parser in double with a final narrowing. All three write their result only after every
 * step has succeeded, so a failure leaves the caller's value as it was.
 */
#include "system/uom/quantity.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace vemo::system::uom {

namespace {

// Qt sets the user's locale at start-up; a decimal comma must not change what "0.35m" reads.
locale_t cLocale()
{
    // Built once on first use and kept for the life of the process; initialisation of a local
    // static is thread-safe.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// These tests compare plain ASCII ranges, so unlike the ctype functions they do not depend on the
// locale.
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

enum class State { beforeNumber, integerPart, fractionPart, betweenUnits, inUnit };

// Scanner over one text, writing straight into the caller's outputs. For "5 kg/m" the number ends
// at the blank, kg at the slash, and m at the end of the text, where run() closes it.
struct Tokenizer {
    const std::string& text;
    std::string& number;
    std::vector<Unit>& numerator;
    std::vector<Unit>& denominator;
    State state = State::beforeNumber;
    // Index of the first byte of the number or unit being read.
    std::size_t start = 0;
    // Side of the unit being read. An operator sets it for the unit that follows, so in "m/s*kg"
    // the kg is back in the numerator; a unit that follows after a blank alone keeps the side of
    // the one before.
    bool denominatorSide = false;

    bool endUnit(std::size_t end)
    {
        // The name is empty when an operator is followed by a blank, another operator or the end
        // of the text. The lookup finds no such unit, so "5 m/" and "5 m/ s" are refused.
        const auto found = unitFromName(text.substr(start, end - start));
        if (!found.first)
            return false;
        (denominatorSide ? denominator : numerator).push_back(found.second);
        return true;
    }

    // One byte; false refuses the text. Sets `again` when the byte must be seen
    // again in the new state.
    bool step(std::size_t i, bool& again)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        again = false;
        switch (state) {
        case State::beforeNumber:
            if (isDigit(c) || c == '+' || c == '-') {
                // A sign counts as the start of the integer part, so "-.5" is accepted, while a
                // second sign ends the number and is then refused between units.
                state = State::integerPart;
                start = i;
            } else if (c == '.') {
                state = State::fractionPart;
                start = i;
            } else if (!isBlank(c)) {
                return false;
            }
            return true;
        case State::integerPart:
            if (c == '.') {
                state = State::fractionPart;
                return true;
            }
            // Any byte but the point is treated as in the fraction: a digit continues the number,
            // anything else ends it.
            [[fallthrough]];
        case State::fractionPart:
            if (!isDigit(c)) {
                number = text.substr(start, i - start);
                state = State::betweenUnits;
                // The byte that ends the number may already be the first letter of a unit, as the
                // k in "5kg", so it goes through betweenUnits as well.
                again = true;
            }
            return true;
        case State::betweenUnits:
            if (isLetter(c)) {
                start = i;
            } else if (c == '/' || c == '*') {
                denominatorSide = c == '/';
                // The unit starts after the operator, not on it.
                start = i + 1;
            } else {
                return isBlank(c);
            }
            state = State::inUnit;
            return true;
        case State::inUnit:
            if (isBlank(c) || c == '/' || c == '*') {
                if (!endUnit(i))
                    return false;
                state = State::betweenUnits;
                // An operator must be seen again to set the side of the next unit; a blank has
                // done its work by ending this one.
                again = !isBlank(c);
                return true;
            }
            // A digit inside a unit is refused at once, which also rules out exponents: in "1e3"
            // the e opens a unit and the 3 fails. Other odd bytes are left for the name lookup to
            // refuse.
            return !isDigit(c);
        }
        return false;
    }

    bool run()
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Set only to enter the loop; step() clears it and asks for at most one repeat per
            // byte.
            bool again = true;
            while (again) {
                if (!step(i, again))
                    return false;
            }
        }
        // No byte follows to close a number or unit that reaches the end of the text. Empty or
        // blank text is still in beforeNumber and succeeds with the number untouched.
        if (state == State::integerPart || state == State::fractionPart)
            number = text.substr(start);
        else if (state == State::inUnit)
            return endUnit(text.size());
        return true;
    }
};

bool isTemperatureUnit(Unit unit) { return unit == Unit::celsius || unit == Unit::fahrenheit; }

// Tokenises and refuses temperature units below the fraction bar.
bool tokenizeForParse(const std::string& text, std::string& number, std::vector<Unit>& numerator,
                      std::vector<Unit>& denominator)
{
    if (!tokenizeQuantity(text, number, numerator, denominator))
        return false;
    for (Unit unit : denominator) {
        if (isTemperatureUnit(unit))
            return false;
    }
    return true;
}

template <typename T>
bool checkedMultiply(T& running, T factor)
{
    // The builtin stores the wrapped product even when it reports overflow, so the running value
    // is meaningless after a false.
    return !__builtin_mul_overflow(running, factor, &running);
}

// Gathers all factors into one fraction and divides once, so truncation happens only at the end.
// For 90 km/hour, top becomes 90 * 1000 and bottom 3600, giving 25. An overflow in either product
// gives an empty result, even if the quotient would have fitted.
template <typename T>
boost::optional<T> convertInteger(T value, const std::vector<Unit>& numerator, const std::vector<Unit>& denominator)
{
    T top = value;
    T bottom = 1;
    bool ok = true;
    for (Unit unit : numerator) {
        const Ratio ratio = unitRatio(unit);
        // Once ok is false the short circuit skips all further products.
        ok = ok && checkedMultiply(top, static_cast<T>(ratio.numerator)) &&
             checkedMultiply(bottom, static_cast<T>(ratio.denominator));
    }
    for (Unit unit : denominator) {
        const Ratio ratio = unitRatio(unit);
        // A unit below the bar contributes its ratio upside down.
        ok = ok && checkedMultiply(top, static_cast<T>(ratio.denominator)) &&
             checkedMultiply(bottom, static_cast<T>(ratio.numerator));
    }
    // One return that always holds a value keeps GCC's uninitialised-use check quiet.
    return boost::make_optional(ok, ok ? top / bottom : T{0});
}

// The C reader must take the whole number text.
template <typename T, typename Reader>
bool readNumber(const std::string& number, T& out, Reader reader)
{
    char* end = nullptr;
    errno = 0;
    out = reader(number.c_str(), &end);
    // For the integer readers "2.5" stops at the point and is refused. An empty number passes and
    // yields 0, since nothing is left unread.
    return end == number.c_str() + number.size() && errno != ERANGE;
}

} // namespace

bool tokenizeQuantity(const std::string& text, std::string& number, std::vector<Unit>& numerator,
                      std::vector<Unit>& denominator)
{
    return Tokenizer{text, number, numerator, denominator}.run();
}

boost::optional<std::uint64_t> unitConversionFactor(std::uint64_t value, const std::vector<Unit>& numerator,
                                                  const std::vector<Unit>& denominator)
{
    return convertInteger<std::uint64_t>(value, numerator, denominator);
}

boost::optional<std::int64_t> unitConversionFactor(std::int64_t value, const std::vector<Unit>& numerator,
                                                 const std::vector<Unit>& denominator)
{
    return convertInteger<std::int64_t>(value, numerator, denominator);
}

float unitConversionFactor(double value, const std::vector<Unit>& numerator, const std::vector<Unit>& denominator)
{
    // Double holds the intermediate products; only the quotient is narrowed to float.
    double top = value;
    double bottom = 1;
    for (Unit unit : numerator) {
        const FloatRatio ratio = unitFloatRatio(unit);
        top *= ratio.numerator;
        bottom *= ratio.denominator;
    }
    for (Unit unit : denominator) {
        const FloatRatio ratio = unitFloatRatio(unit);
        top *= ratio.denominator;
        bottom *= ratio.numerator;
    }
    return static_cast<float>(top / bottom);
}

namespace detail {

// "1500mm" gives 1500 / 1000, truncated to 1. "-0" is accepted as 0.
bool parseUnsignedQuantity(const std::string& text, std::uint64_t& out)
{
    std::string number;
    std::vector<Unit> numerator, denominator;
    std::uint64_t value = 0;
    // The C reader wraps "-1" to 2^64 - 1; a negative number is out of range here.
    if (!tokenizeForParse(text, number, numerator, denominator) ||
        !readNumber(number, value, [](const char* s, char** e) { return std::strtoull(s, e, 10); }) ||
        (!number.empty() && number[0] == '-' && value != 0))
        return false;
    const auto converted = unitConversionFactor(value, numerator, denominator);
    if (!converted)
        return false;
    out = *converted;
    return true;
}

// Division truncates towards zero, so "-1500mm" gives -1.
bool parseSignedQuantity(const std::string& text, std::int64_t& out)
{
    std::string number;
    std::vector<Unit> numerator, denominator;
    std::int64_t value = 0;
    if (!tokenizeForParse(text, number, numerator, denominator) ||
        !readNumber(number, value, [](const char* s, char** e) { return std::strtoll(s, e, 10); }))
        return false;
    const auto converted = unitConversionFactor(value, numerator, denominator);
    if (!converted)
        return false;
    out = *converted;
    return true;
}

// The tokenizer lets only a sign, digits and one point into the number, so the hexadecimal,
// infinity and NaN forms that strtod_l knows never reach it.
bool parseFloatQuantity(const std::string& text, float& out)
{
    std::string number;
    std::vector<Unit> numerator, denominator;
    double value = 0;
    if (!tokenizeForParse(text, number, numerator, denominator) ||
        !readNumber(number, value, [](const char* s, char** e) { return strtod_l(s, e, cLocale()); }))
        return false;
    const float converted = unitConversionFactor(value, numerator, denominator);
    // Beyond the float range: refused rather than stored as infinity.
    if (!std::isfinite(converted))
        return false;
    out = converted;
    return true;
}

} // namespace detail

bool parseValueWithUnit(const std::string& text, float& out)
{
    return parseQuantity(text, out);
}

} // namespace vemo::system::uom
