// Which part of a robot's map data a composite map layer fills, told by the
// layer's type and one of its words. The client data model reads a layer's
// name, the map handler its usage: files written by other tools may set the
// two apart, and each reader keeps its own word. Pure, any thread.
#pragma once

#include "robot_platforms/objects/map_layer.h"

namespace vemo::kairon::pilot_deck {

enum class MapLayerRole {
    none,
    explore,
    virtualWalls,
    virtualTracks,
    uwbPoints,
    pointsOfInterest,
    homeDocks,
    imageFeatures,
    rectangleAreas,
};

// The word of a layer its role is read from.
enum class MapLayerRoleWord { name, usage };

// none for a layer of another type or word.
MapLayerRole mapLayerRole(const robot_platforms::objects::MapLayer& layer, MapLayerRoleWord word);

} // namespace vemo::kairon::pilot_deck
