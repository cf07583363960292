// The hint texts beside the editor's fields: centimetres, degrees, percent,
// seconds and hexadecimal of values kept in metres, radians, fractions and
// whole numbers. GUI thread (the translated units).
#pragma once

#include <QString>

#include <cstdint>

namespace vemo::kairon::pilot_deck {

// Eight upper-case digits; dropLeadingZeros keeps at least one ("0").
QString formatHex32(uint32_t value, bool dropLeadingZeros);

// The shortest text of the field's own precision: 0.36 => "0.36", and a
// float field's 0.7f => "0.7".
QString numberText(double value);
QString numberText(float value);
// Shifted on the decimal digits, so 0.236 m shows 23.6 cm.
QString centimetreText(double metres);
// A float angle's degrees are shown at float precision: 3.14159274f => "180°".
QString degreeText(double radians);
QString degreeText(float radians);
QString percentText(double fraction);
QString secondsText(int seconds);
QString hexText(int value);

} // namespace vemo::kairon::pilot_deck
