// The zoom label text of a zoom level: "1 x " at 0, "3 x " at 2, "1/3 x " at -2.
#pragma once

#include <QString>

namespace vemo::kairon::pilot_deck {

QString formatSpeedFactor(int level);

} // namespace vemo::kairon::pilot_deck
