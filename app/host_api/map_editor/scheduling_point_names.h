// Ordinal texts of scheduling points: index 0 "1st", 1 "2nd", 2 "3rd", then
// index + 1 followed by "th" (3 "4th", 10 "11th").
#pragma once

#include <QString>

namespace vemo::kairon::pilot_deck {

QString schedulingPointOrdinal(int index);

} // namespace vemo::kairon::pilot_deck
