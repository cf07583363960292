/*
 * Answers name and ratio queries from one constant table. A unit's enumerator value is its row
 * index, so the lookup by name turns an index into a Unit and the ratio functions turn it back.
 * Adding or moving a unit means changing the enumeration, the count and the table together.
 */
#include "system/uom/unit.h"

#include <stdexcept>

namespace vemo::system::uom {

namespace {

struct UnitRow {
    const char* name;
    const char* otherName;
    // A value times numerator / denominator is in the base unit: 10 inch is 10 * 254 / 10000 =
    // 0.254 m.
    std::uint64_t numerator;
    std::uint64_t denominator;
};

// In enumerator order; the first matching row wins.
constexpr UnitRow unitTable[unitCount] = {
    {"m", nullptr, 1, 1},
    {"um", nullptr, 1, 1000000},
    {"mm", nullptr, 1, 1000},
    {"cm", nullptr, 1, 100},
    {"dm", nullptr, 1, 10},
    {"km", nullptr, 1000, 1},
    {"mil", nullptr, 254, 10000000},
    {"inch", nullptr, 254, 10000},
    {"foot", nullptr, 3048, 10000},
    {"mile", nullptr, 1609344, 1000},
    {"rad", nullptr, 1, 1},
    {"degree", "deg", 174532925, 10000000000ull},
    {"pi", nullptr, 314159265359ull, 100000000000ull},
    {"kg", nullptr, 1, 1},
    {"ug", nullptr, 1, 1000000000},
    {"mg", nullptr, 1, 1000000},
    {"g", nullptr, 1, 1000},
    {"oz", nullptr, 283495231, 10000000000ull},
    {"pound", nullptr, 45359237, 100000000},
    {"s", nullptr, 1, 1},
    {"us", nullptr, 1, 1000000},
    {"ms", nullptr, 1, 1000},
    {"minute", nullptr, 60, 1},
    {"hour", nullptr, 3600, 1},
    {"day", nullptr, 86400, 1},
    {"amp", nullptr, 1, 1},
    {"ua", nullptr, 1, 1000000},
    {"ma", nullptr, 1, 1000},
    {"kelvin", nullptr, 1, 1},
    {"celsius", nullptr, 1, 1},
    {"fahrenheit", nullptr, 5, 9},
    {"mol", nullptr, 1, 1},
    {"cd", nullptr, 1, 1},
};

const UnitRow& rowOf(Unit unit)
{
    const auto index = static_cast<std::uint32_t>(unit);
    // The index is unsigned, so this one test keeps every cast value inside the table.
    if (index >= unitCount)
        throw std::invalid_argument("invalid unit");
    return unitTable[index];
}

} // namespace

std::pair<bool, Unit> unitFromName(const std::string& name)
{
    for (std::uint32_t i = 0; i < unitCount; ++i) {
        const UnitRow& row = unitTable[i];
        // The null test must come first, as a std::string cannot be compared with a null pointer.
        if (name == row.name || (row.otherName && name == row.otherName))
            return {true, static_cast<Unit>(i)};
    }
    // The unit here is only a filler; callers must test the flag first.
    return {false, Unit::metre};
}

Ratio unitRatio(Unit unit)
{
    const UnitRow& row = rowOf(unit);
    return {row.numerator, row.denominator};
}

FloatRatio unitFloatRatio(Unit unit)
{
    const UnitRow& row = rowOf(unit);
    // Every table entry is below 2^53, so the conversion to double is exact.
    return {static_cast<double>(row.numerator), static_cast<double>(row.denominator)};
}

} // namespace vemo::system::uom
