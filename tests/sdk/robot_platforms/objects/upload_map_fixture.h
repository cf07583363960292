// A composite map with a layer of every kind the setter knows (and some it
// skips), and the map packages the robot receives read back. Shared by the
// setter's tests over both robot clients; test thread.
#pragma once

#include "robot_platforms/detail/objects/map_package.h"
#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/image_features_map_layer.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "robot_platforms/objects/points_map_layer.h"
#include "robot_platforms/objects/polygon_area_map_layer.h"
#include "robot_platforms/objects/pose_map_layer.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"
#include "system/io/memory_read_stream.h"

#include <boost/make_shared.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms::objects::testing {

template <typename Layer>
boost::shared_ptr<Layer> uploadLayer(const char* type, const char* usage, const char* name = "")
{
    auto layer = boost::make_shared<Layer>();
    layer->setType(type);
    layer->setUsage(usage);
    layer->setName(name);
    return layer;
}

inline core::PoseEntry poseEntry(const std::string& name, double x)
{
    core::PoseEntry entry;
    entry.name = name;
    entry.pose.x = x;
    entry.pose.yaw = 0.5;
    return entry;
}

inline boost::shared_ptr<GridMapLayer> exploreGrid(const char* usage = "explore")
{
    auto grid = uploadLayer<GridMapLayer>(GRID_MAP_LAYER_TYPE, usage, "ground");
    grid->setOrigin(-2.5, -1.25, 0);
    grid->setDimension(100, 50);
    grid->setResolution(0.05f, 0.05f);
    grid->mapData().resize(5000);
    for (size_t i = 0; i < grid->mapData().size(); ++i) grid->mapData()[i] = uint8_t(i % 251);
    return grid;
}

inline boost::shared_ptr<LineMapLayer> lineLayer(const char* usage, const std::vector<std::string>& names)
{
    auto layer = uploadLayer<LineMapLayer>(LINE_MAP_LAYER_TYPE, usage);
    double x = 0;
    for (const auto& name : names) layer->lines()[name] = LineEntry{name, {x, 0, 0}, {x, 1, 0}, {}}, x += 1;
    return layer;
}

inline boost::shared_ptr<PoseMapLayer> poseLayer(const char* usage, const std::vector<std::string>& names)
{
    auto layer = uploadLayer<PoseMapLayer>(POSE_MAP_LAYER_TYPE, usage);
    double x = 1;
    for (const auto& name : names) layer->poses()[name] = poseEntry(name, x++);
    return layer;
}

inline boost::shared_ptr<ImageFeaturesMapLayer> featuresLayer(uint32_t featureType)
{
    auto layer = uploadLayer<ImageFeaturesMapLayer>(IMAGE_FEATURES_MAP_LAYER_TYPE, "dbow");
    layer->setFeatureType(featureType);
    layer->featureObservations().resize(1);
    layer->featureObservations()[0].database_id = 40 + featureType;
    layer->featureObservations()[0].features = {1, 2, 3};
    return layer;
}

inline boost::shared_ptr<RectangleAreaMapLayer> areasLayer(const char* type)
{
    auto layer = uploadLayer<RectangleAreaMapLayer>(type, "rectangle_area");
    layer->setId("areas-1");
    layer->areas().emplace_back(5, core::OrientedRect(0, 0, 2, 0, 0.5f),
                                features::artifact_provider::ArtifactUsage::ForbiddenArea);
    return layer;
}

// Every layer kind in the order the robot is to get them, with skipped ones
// (a grid of another usage, a track layer's twin of another usage, image
// features of type 3, the legacy area type and a polygon layer) in between.
inline CompositeMap everyLayerMap()
{
    auto points = uploadLayer<PointsMapLayer>(POINTS_MAP_LAYER_TYPE, "pointsmap");
    points->points().resize(2);
    points->points()[1].id = 12;
    return CompositeMap({},
                        {exploreGrid(), exploreGrid("sweep"), lineLayer("virtual_walls", {"wall", "12", "-3"}),
                         lineLayer("virtual_tracks", {}), lineLayer("corridor", {"1"}),
                         poseLayer("home_dock_pose", {"b", "a", "c"}), poseLayer("point_of_interest", {"p1"}),
                         points, featuresLayer(1), featuresLayer(3),
                         areasLayer(LEGACY_RECTANGLE_AREA_MAP_LAYER_TYPE), areasLayer(RECTANGLE_AREA_MAP_LAYER_TYPE),
                         uploadLayer<PolygonAreaMapLayer>(POLYGON_AREA_MAP_LAYER_TYPE, "polygon")});
}

// The package in a map upload's body; none when it does not read.
inline boost::optional<robot_platforms::detail::objects::MapPackage> packageOf(const std::string& body)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
    system::io::MemoryReadStream stream(bytes, bytes + body.size());
    robot_platforms::detail::objects::MapPackage package;
    if (!package.deserialize(stream)) return boost::none;
    return package;
}

} // namespace vemo::robot_platforms::objects::testing
