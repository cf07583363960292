// The model name and motor-control kind of a lidar from its model byte:
// the family letter, the series, the separator, the revision and the byte in
// parentheses ("A1R8 (24)" for 0x18). The user interface keys its pictures
// and options on the first two characters. Pure functions.
#pragma once

#include <QString>

#include <cstdint>

namespace vemo::kairon::pilot_deck {

class LidarModel {
public:
    enum Family : char { familyA = 'A', familyB = 'B', familyC = 'C' };
    static constexpr char separator = 'R';
    // Speed control: the motor value is revolutions per minute; power control: a power value.
    enum MotorKind : int { motorUnknown = 0, powerControl = 1, speedControl = 2 };

    static QString name(uint8_t model);
    static int motorKind(uint8_t model);
    static bool isFamily(const QString& name, Family family);
};

} // namespace vemo::kairon::pilot_deck
