/*
 * Fills composite map layers from robot values. The map fillers wrap the generic map in a typed
 * view and return false before touching the layer when that view is null; the grid is taken from
 * the map directly. Lines and docks go into maps keyed by name, so equal names meet there, while
 * points, features and areas are appended to what the layer already holds.
 */
#include "robot_platforms/objects/detail/robot_map_layers.h"

#include "features/location_provider/image_features_map.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/rectangle_area_map.h"

#include <boost/uuid/uuid_generators.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::objects::detail {
namespace {

namespace lp = features::location_provider;

constexpr const char* HOME_DOCK = "home_dock";

core::PoseEntry homeDockAt(const core::Pose& pose)
{
    core::PoseEntry entry;
    entry.name = HOME_DOCK;
    entry.pose = pose;
    return entry;
}

// Version 4, lower case with dashes.
std::string freshUuidText()
{
    return boost::uuids::to_string(boost::uuids::random_generator()());
}

} // namespace

void fillGrid(GridMapLayer& layer, const lp::Map& map)
{
    const core::Vector2f& origin = map.getMapPosition();
    const Eigen::Vector2i& dimension = map.getMapDimension();
    const core::Vector2f& resolution = map.getMapResolution();
    layer.setOrigin(origin.x(), origin.y(), 0);
    layer.setDimension(dimension.x(), dimension.y());
    layer.setResolution(resolution.x(), resolution.y());
    layer.mapData() = map.getMapData();
}

void fillLines(LineMapLayer& layer, const std::vector<core::Line>& lines)
{
    // Keys are text, so the layer iterates id 10 ("10") before id 2 ("2"), not in the robot's
    // order.
    for (const core::Line& line : lines) {
        const std::string name = std::to_string(static_cast<uint32_t>(line.id));
        layer.lines()[name] = LineEntry{name, {line.startX, line.startY, 0}, {line.endX, line.endY, 0}, {}};
    }
}

bool fillDocks(PoseMapLayer& layer, const std::vector<core::PoseEntry>& docks)
{
    if (docks.empty()) return false;
    if (docks.size() == 1) {
        setHomeDock(layer, docks.front().pose);
        return true;
    }
    // Each dock is taken by value, so the new name below stays out of the caller's list and serves
    // as both entry name and key.
    for (core::PoseEntry dock : docks) {
        // "home_dock" is the key of the single-dock form; keep it free.
        if (dock.name == HOME_DOCK) dock.name = freshUuidText();
        layer.poses().emplace(dock.name, dock);
    }
    return true;
}

void setHomeDock(PoseMapLayer& layer, const core::Pose& pose)
{
    // Assignment replaces an earlier home dock, unlike the emplace in fillDocks(), which keeps the
    // entry already there.
    layer.poses()[HOME_DOCK] = homeDockAt(pose);
}

bool fillPoints(PointsMapLayer& layer, const lp::Map& map)
{
    const lp::PointsMap points(map);
    if (points.isNull()) return false;
    for (size_t i = 0; i < points.getPointCount(); ++i) layer.points().push_back(points.pointAt(i));
    return true;
}

bool fillImageFeatures(ImageFeaturesMapLayer& layer, const lp::Map& map)
{
    const lp::ImageFeaturesMap features(map);
    if (features.isNull()) return false;
    layer.setFeatureType(features.getFeatureType());
    for (size_t i = 0; i < features.getFeatureCount(); ++i)
        layer.featureObservations().push_back(features.featureAt(i));
    return true;
}

bool fillRectangleAreas(RectangleAreaMapLayer& layer, const lp::Map& map)
{
    const lp::RectangleAreaMap areas(map);
    if (areas.isNull()) return false;
    layer.setId(areas.getId());
    // Areas are fetched into an empty local list and then appended, so those already in the layer
    // stay in front.
    std::vector<features::artifact_provider::RectangleArea> copied;
    areas.getAreas(copied);
    layer.areas().insert(layer.areas().end(), copied.begin(), copied.end());
    return true;
}

} // namespace vemo::robot_platforms::objects::detail
