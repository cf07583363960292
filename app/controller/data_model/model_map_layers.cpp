/*
 * Moves a composite map into a client data record in two passes. The first sorts the layers by
 * role into typed pointers and stops at the first one of the wrong class; the second copies the
 * picked layers into the record. The second pass checks nothing again, so it relies on a
 * successful first one. Docks and lines are appended, which is why the record must be empty
 * beforehand.
 */
#include "controller/data_model/model_map_layers.h"

#include "controller/data_model/layer_lines.h"
#include "controller/data_model/map_layer_role.h"

namespace vemo::kairon::pilot_deck {

namespace {

namespace objects = robot_platforms::objects;
using features::location_provider::MapKind;

// A dock as the file has no length for it; the value is the single-precision 0.46.
constexpr float defaultHomeDockLength = 0.46f;

// Sets target to the layer as a T; false with the message when it is none.
template <typename T>
bool take(const boost::shared_ptr<objects::MapLayer>& layer, boost::shared_ptr<T>& target, std::string& error,
          std::string message)
{
    // A failed cast leaves target null, even if an earlier layer had set it.
    target = boost::dynamic_pointer_cast<T>(layer);
    if (target) return true;
    error = std::move(message);
    return false;
}

std::string castMessage(const std::string& name, const char* className)
{
    return "Failed to dynamic_cast " + name + " to " + className;
}

// A later layer of the same role replaces the earlier pointer, except for image features, which
// are collected. A layer without a role is passed over and is no error.
bool sortLayer(const boost::shared_ptr<objects::MapLayer>& layer, ModelMapLayers& found, std::string& error)
{
    const std::string& name = layer->getName();
    switch (mapLayerRole(*layer, MapLayerRoleWord::name)) {
    case MapLayerRole::none:
        return true;
    case MapLayerRole::explore:
        return take(layer, found.explore, error, castMessage(name, "GridMapLayer"));
    case MapLayerRole::virtualWalls:
        return take(layer, found.walls, error, castMessage(name, "LineMapLayer"));
    case MapLayerRole::virtualTracks:
        return take(layer, found.tracks, error, castMessage(name, "LineMapLayer"));
    case MapLayerRole::uwbPoints:
        return take(layer, found.uwbPoints, error, castMessage(name, "PointsMapLayer"));
    case MapLayerRole::pointsOfInterest:
        return take(layer, found.pois, error, castMessage(name, "PoseMapLayer"));
    case MapLayerRole::homeDocks:
        return take(layer, found.homeDocks, error, castMessage(name, "PoseMapLayer"));
    case MapLayerRole::imageFeatures: {
        boost::shared_ptr<objects::ImageFeaturesMapLayer> features;
        // Casts into a local first, so that no null pointer enters the list.
        if (!take(layer, features, error, "Failed to dynamic_cast ImageFeaturesMapLayer:" + name)) return false;
        found.imageFeatures.push_back(features);
        return true;
    }
    case MapLayerRole::rectangleAreas:
        return take(layer, found.rectangleAreas, error, castMessage(name, "RectangleAreaMapLayer"));
    }
    // Reached only by a value outside the enumeration, as the cases above all return.
    return true;
}

// The description is taken from the first dock in the layer's own order. Without docks it is left
// as it was.
void loadHomeDocks(const objects::PoseMapLayer& layer, RobotMapData& data)
{
    for (const auto& [key, dock] : layer.poses()) data.homeDocks.push_back(dock);
    if (data.homeDocks.empty()) return;
    const core::PoseEntry& first = data.homeDocks.front();
    data.homeDockDesc = core::HomeDesc{first.pose, static_cast<double>(defaultHomeDockLength), first.name};
}

void loadExploreGrid(const objects::GridMapLayer& layer, RobotMapData& data)
{
    double x = 0, y = 0, z = 0;
    layer.getOrigin(x, y, z);
    float resolutionX = 0, resolutionY = 0;
    layer.getResolution(resolutionX, resolutionY);
    int32_t width = 0, height = 0;
    layer.getDimension(width, height);
    // Hands over the raw cell buffer with no length, so width and height must agree with its size;
    // pick has tested this with cellsValid.
    data.exploreMap.mergeCells(static_cast<float>(x), static_cast<float>(y), resolutionX, width, height,
                               reinterpret_cast<const int8_t*>(layer.mapData().data()));
}

features::location_provider::PointsMap uwbMapOf(const objects::PointsMapLayer& layer)
{
    features::location_provider::PointsMap map(0);
    // The points are written by index, so the map needs its full size before the loop.
    map.resize(layer.points().size());
    for (size_t i = 0; i < layer.points().size(); ++i) map.pointAt(i) = layer.points()[i];
    return map;
}

// Keeps one map per kind, and the first layer wins: of two layers whose feature types give the
// same kind, the second is skipped. A feature type with no kind is skipped too, without an error.
void loadImageFeatures(const std::vector<boost::shared_ptr<objects::ImageFeaturesMapLayer>>& layers,
                       RobotMapData& data)
{
    data.imageFeaturesMaps.clear();
    for (const auto& layer : layers) {
        int kind = 0;
        if (!objects::imageFeatureTypeToMapKind(layer->getFeatureType(), kind)) continue;
        if (data.imageFeaturesMaps.count(static_cast<MapKind>(kind))) continue;
        features::location_provider::ImageFeaturesMap map;
        map.setFeatureType(layer->getFeatureType());
        map.appendFeatures(layer->featureObservations());
        data.imageFeaturesMaps.emplace(static_cast<MapKind>(kind), map);
    }
}

features::location_provider::RectangleAreaMap rectangleAreaMapOf(const objects::RectangleAreaMapLayer& layer)
{
    features::location_provider::RectangleAreaMap map(0);
    map.id() = layer.getId();
    map.appendAreas(layer.areas());
    return map;
}

} // namespace

// Call it on a fresh object, because image feature layers add to those already collected. After
// false the pointers may be partly set and should not be used to fill a record.
bool ModelMapLayers::pick(const objects::CompositeMap& map, std::string& error)
{
    for (const auto& layer : map.maps())
        if (layer && !sortLayer(layer, *this, error)) return false;
    // Runs after the loop, so it tests the grid that was finally kept. A map without an explore
    // layer passes.
    if (explore && !explore->cellsValid()) {
        error = "MapDataSize not euqals to (iCellDimensionX * iCellDimensionY).";
        return false;
    }
    return true;
}

void ModelMapLayers::fill(RobotMapData& data) const
{
    if (homeDocks) loadHomeDocks(*homeDocks, data);
    // Cleared even without an explore layer, so that no cells of an earlier map remain.
    data.exploreMap.clear();
    if (explore) loadExploreGrid(*explore, data);
    data.pose.x = data.pose.y = data.pose.yaw = 0;
    if (walls) appendLayerLines(*walls, data.virtualWalls);
    if (tracks) appendLayerLines(*tracks, data.virtualTracks);
    if (uwbPoints) data.uwbMap = uwbMapOf(*uwbPoints);
    if (pois) data.pois = pois->poses();
    loadImageFeatures(imageFeatures, data);
    // Assigned in both cases: a file without areas gives a default map instead of leaving the
    // previous one.
    data.rectangleAreaMap =
        rectangleAreas ? rectangleAreaMapOf(*rectangleAreas) : features::location_provider::RectangleAreaMap();
}

} // namespace vemo::kairon::pilot_deck
