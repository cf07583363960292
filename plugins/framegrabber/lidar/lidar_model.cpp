/*
 * Splits the model byte into a high half, which decides family and series, and a low half, the
 * revision.
 */
#include "framegrabber/lidar/lidar_model.h"

namespace vemo::kairon::pilot_deck {

namespace {

// Both limits are inclusive: high halves 0 to 5 are family A, 6 to 8 family B and 9 to 15 family
// C.
constexpr uint8_t lastOfFamilyA = 0x5F;
constexpr uint8_t lastOfFamilyB = 0x8F;

} // namespace

QString LidarModel::name(uint8_t model)
{
    Family family = familyA;
    int series = 1;
    int revision = 1;
    // Zero skips the split and keeps the defaults, giving "A1R1 (0)".
    if (model != 0) {
        revision = model & 15;
        if (model <= lastOfFamilyA) {
            series = model >> 4;
        } else if (model <= lastOfFamilyB) {
            family = familyB;
            // Series restart at 1 in each family: 0x61 gives 6 - 5, so "B1R1 (97)", and 0x91 gives
            // 9 - 8, so "C1R1 (145)".
            series = (model >> 4) - 5;
        } else {
            family = familyC;
            series = (model >> 4) - 8;
        }
    }
    return QStringLiteral("%1%2%3%4 (%5)")
        .arg(QChar(family))
        .arg(series)
        .arg(QChar(separator))
        .arg(revision)
        .arg(model);
}

int LidarModel::motorKind(uint8_t model)
{
    return model <= lastOfFamilyA ? powerControl : speedControl;
}

bool LidarModel::isFamily(const QString& name, Family family)
{
    return name.startsWith(QChar(family));
}

} // namespace vemo::kairon::pilot_deck
