/*
 * Supplies the tables that turn the SimpleLayerPlugin template into its track and wall variants.
 * The template reads its ids, names and dependency from them and passes the style on to
 * RobotLinesLayer. The two member pointers ending each style select the IRobotData change test and
 * getter for that variant.
 */
#include "host_api/controller/data_model/i_robot_data.h"
#include "tools/simple_layers/simple_layer_plugin.h"

namespace vemo::kairon::pilot_deck {

// The header's extern declaration gives this const object external linkage, so the template can
// name it from other source files.
const SimpleLayerTable simpleVirtualTrackTable{"pilotdeck.plugin.simple_virtual_track",
                                               "Kairon Simple Virtual Track",
                                               "pilotdeck.plugin.virtualtrack",
                                               "pilotdeck.plugin.virtualtrack.layer_virtualtrack",
                                               {"pilotdeck.plugin.simple_virtual_track.layer_virtualtrack",
                                                "Virtual Track", 0xff00ff00, 0xff3cb371, 0.05f, 0.015f, 2,
                                                RobotLinesStyle::Objects::plainLines,
                                                &IRobotData::isVirtualTracksChanged, &IRobotData::getVirtualTracks}};

// The style's name is also a lookup key: if no layer has the replaced id, onInitialize searches
// for the translated "Virtual Wall". Renaming it changes that fallback too.
const SimpleLayerTable simpleVirtualWallTable{"pilotdeck.plugin.simple_virtual_wall",
                                              "Kairon Simple Virtual Wall",
                                              "",
                                              "kairon.pilot_deck.layer.virtual_wall",
                                              {"pilotdeck.plugin.simple_virtual_wall.layer_virtualwall",
                                               "Virtual Wall", 0xfff55656, 0xffa60909, 0.05f, 0.04f, 1,
                                               RobotLinesStyle::Objects::plainLines,
                                               &IRobotData::isVirtualWallsChanged, &IRobotData::getVirtualWalls}};

} // namespace vemo::kairon::pilot_deck
