// What a map transfer sends: the data set the map handler fills from the map
// editor's record or from files, and its transfer reads. Written on the GUI
// thread only while no transfer works.
#pragma once

#include "core/line.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "features/location_provider/image_features_map.h"
#include "features/location_provider/map.h"
#include "features/location_provider/map_kind.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/rectangle_area_map.h"

#include <boost/optional.hpp>

#include <map>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct MapUploadData {
    using MapKind = features::location_provider::MapKind;

    boost::optional<core::Pose> homeDockPose;
    std::vector<core::PoseEntry> homeDocks;
    core::Pose robotPose;
    features::location_provider::Map exploreMap;
    std::vector<core::Line> virtualWalls;
    std::vector<core::Line> virtualTracks;
    features::location_provider::PointsMap uwbMap;
    std::map<MapKind, features::location_provider::ImageFeaturesMap> imageFeatureMaps;
    core::PoseEntryMap pois;
    features::location_provider::RectangleAreaMap rectangleAreaMap;

    // Everything but the robot pose; map handles keep their (emptied) objects.
    void clearContent();
};

} // namespace vemo::kairon::pilot_deck
