/*
 * Writes a signed level as a factor: 1 gives "2 x ", -1 gives "1/2 x ".
 */
#include "widgets/format_speed_factor.h"

namespace vemo::kairon::pilot_deck {

QString formatSpeedFactor(int level)
{
    if (level > 0) return QString::asprintf("%d x ", level + 1);
    if (level < 0) return QString::asprintf("1/%d x ", 1 - level);
    return "1 x ";
}

} // namespace vemo::kairon::pilot_deck
