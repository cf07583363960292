// When the POI buttons are enabled, asked every frame: a robot is selected; it
// has POIs; the select workmode runs with POIs selected; a workspace exists
// (a robot is connected). GUI thread.
#pragma once

namespace vemo::kairon::pilot_deck {

class PoiPlugin;

namespace poi_rules {

bool robot(const PoiPlugin& plugin);
bool pois(const PoiPlugin& plugin);
bool selection(const PoiPlugin& plugin);
bool workspace(const PoiPlugin& plugin);

} // namespace poi_rules
} // namespace vemo::kairon::pilot_deck
