// The hint texts beside the editor's fields: centimetres, degrees, percent,
// seconds and hexadecimal of values kept in metres, radians, fractions and
// whole numbers. GUI thread (the translated units).
#pragma once

#include <QString>

#include <cstdint>

namespace vemo::kairon::pilot_deck {

// Eight upper-case digits; dropLeadingZeros keeps at least one ("0").
QString formatHex32(uint32_t value, bool dropLeadingZeros);

// 17 significant digits, trailing zeros removed.
QString numberText17(double value);
QString centimetreText(double metres);
QString degreeText(double radians);
QString percentText(double fraction);
QString secondsText(int seconds);
QString hexText(int value);

} // namespace vemo::kairon::pilot_deck
