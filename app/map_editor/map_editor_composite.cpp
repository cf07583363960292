#include "map_editor/map_editor_composite.h"

#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/detail/robot_map_layers.h"
#include "robot_platforms/objects/layer_type_words.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace vemo::kairon::pilot_deck {

namespace {

namespace objects = robot_platforms::objects;

template <typename Layer>
boost::shared_ptr<Layer> layerOf(const char* type, const char* name)
{
    auto layer = objects::detail::newRobotLayer<Layer>(type, name);
    layer->setName(name);
    return layer;
}

} // namespace

boost::shared_ptr<objects::CompositeMap> buildEditorCompositeMap(const RobotMapData& data)
{
    auto map = boost::make_shared<objects::CompositeMap>();
    auto& layers = map->maps();

    auto docks = layerOf<objects::PoseMapLayer>(objects::POSE_MAP_LAYER_TYPE, "home_dock_pose");
    if (objects::detail::fillDocks(*docks, data.homeDocks)) {
        layers.push_back(docks);
    } else if (data.homeDockDesc) {
        objects::detail::setHomeDock(*docks, data.homeDockDesc->pose);
        layers.push_back(docks);
    }

    auto grid = layerOf<objects::GridMapLayer>(objects::GRID_MAP_LAYER_TYPE, "explore");
    const auto known = data.exploreMap.getWholeArea();
    if (known.width > 0 && known.height > 0) objects::detail::fillGrid(*grid, data.exploreMap.getWholeMap());
    layers.push_back(grid);

    auto points = layerOf<objects::PointsMapLayer>(objects::POINTS_MAP_LAYER_TYPE, "pointsmap");
    objects::detail::fillPoints(*points, data.uwbMap);
    layers.push_back(points);

    auto walls = layerOf<objects::LineMapLayer>(objects::LINE_MAP_LAYER_TYPE, "virtual_walls");
    objects::detail::fillLines(*walls, data.virtualWalls);
    layers.push_back(walls);
    auto tracks = layerOf<objects::LineMapLayer>(objects::LINE_MAP_LAYER_TYPE, "virtual_tracks");
    objects::detail::fillLines(*tracks, data.virtualTracks);
    layers.push_back(tracks);

    auto pois = layerOf<objects::PoseMapLayer>(objects::POSE_MAP_LAYER_TYPE, "point_of_interest");
    pois->poses() = data.pois;
    layers.push_back(pois);

    for (const auto& [kind, features] : data.imageFeaturesMaps) {
        if (features.isNull()) continue;
        const uint32_t type = features.getFeatureType();
        if (type != 1 && type != 2) continue;
        auto layer = layerOf<objects::ImageFeaturesMapLayer>(objects::IMAGE_FEATURES_MAP_LAYER_TYPE,
                                                             type == 1 ? "dbow" : "marker");
        if (objects::detail::fillImageFeatures(*layer, features)) layers.push_back(layer);
    }

    if (!data.rectangleAreaMap.isNull()) {
        auto areas = layerOf<objects::RectangleAreaMapLayer>(objects::RECTANGLE_AREA_MAP_LAYER_TYPE, "rectangle_area");
        objects::detail::fillRectangleAreas(*areas, data.rectangleAreaMap);
        areas->setId(boost::uuids::to_string(boost::uuids::random_generator()()));
        layers.push_back(areas);
    }
    return map;
}

} // namespace vemo::kairon::pilot_deck
