// A scan mode's name as the lidar reports it, in the chosen language where
// the catalogue knows the name; any other name as the lidar gave it. GUI thread.
#pragma once

#include <QString>

#include <string>

namespace vemo::kairon::pilot_deck {

QString scanModeText(const std::string& name);

} // namespace vemo::kairon::pilot_deck
