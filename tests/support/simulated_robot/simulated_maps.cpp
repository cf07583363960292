/*
 * Answers map requests from three sources: maps a client uploaded, cells sampled from the
 * simulated room, and the areas the artifacts hold. An uploaded map comes first whenever its own
 * type is the one asked for. Uploads of the rectangle-area type are not stored here but written
 * through to the artifacts, and the area map is built from those. Clearing the explore map hides
 * the room for good, so after that only an upload gives that kind cells again.
 */
#include "support/simulated_robot/simulated_maps.h"

#include "support/simulated_robot/simulated_replies.h"

#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/image_features_map.h"
#include "features/location_provider/map_json.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/rectangle_area_map.h"
#include "robot_platforms/detail/kairon_location_commands.h"
#include "robot_platforms/detail/objects/map_package.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pilotdeck::test {
namespace {

namespace lp = vemo::features::location_provider;
namespace location_rows = vemo::robot_platforms::detail::location_commands;
using vemo::core::RectangleF;
using vemo::robot_platforms::detail::fromJsonEntry;
using vemo::robot_platforms::detail::objects::MapPackage;

Json::Value mapJson(const lp::Map& map)
{
    return vemo::core::toJson(map);
}

// The bounds of a grid map's cells.
RectangleF boundsOf(const lp::Map& map)
{
    const auto& position = map.getMapPosition();
    const auto& size = map.getMapDimension();
    const auto& cell = map.getMapResolution();
    return RectangleF(position.x(), position.y(), size.x() * cell.x(), size.y() * cell.y());
}

} // namespace

// In cells of 0.05 metres this is 170 by 130, starting at column -85 and row -65.
const RectangleF SimulatedMaps::knownArea(-4.25f, -3.25f, 8.5f, 6.5f);

SimulatedMaps::SimulatedMaps(const SimulatedRoom& room, SimulatedArtifacts& artifacts, SimulatedMotion& motion,
                             std::function<uint64_t()> milliseconds)
    : room_(room), artifacts_(artifacts), motion_(motion), milliseconds_(std::move(milliseconds))
{
}

void SimulatedMaps::serve(FakeRobot& robot)
{
    answer(robot, location_rows::getMapData.word, [this](const Json::Value& args) {
        const auto wanted = fromJsonEntry<MapPackage>(args);
        return mapOf(wanted.getType(), wanted.getKind(), wanted.getArea());
    });
    answer(robot, location_rows::setMapData.word, [this](const Json::Value& args) {
        const auto package = fromJsonEntry<MapPackage>(args);
        keep(package.getMap(), package.getType(), package.getKind());
        return Json::Value(true);
    });
    // [package, pose].
    answer(robot, location_rows::setMapAndPose.word, [this](const Json::Value& args) {
        const auto package = fromJsonEntry<MapPackage>(args[0]);
        keep(package.getMap(), package.getType(), package.getKind());
        motion_.setPose(fromJsonEntry<vemo::core::Pose>(args[1]));
        return Json::Value(true);
    });
    answer(robot, location_rows::clearMap.word, [this](const Json::Value& args) {
        clear(fromJsonEntry<Kind>(args));
        return Json::Value(true);
    });
    answer(robot, location_rows::getKnownArea.word, [this](const Json::Value& args) {
        // Only the kind in the package counts here; its type and area are not looked at.
        return resultOf(known(fromJsonEntry<MapPackage>(args).getKind()));
    });
    answer(robot, location_rows::getMapKinds.word, [](const Json::Value&) {
        return resultOf(std::vector<Kind>{Kind::Explorer, Kind::Sweep, Kind::Hidden, Kind::RectangleArea});
    });
}

Json::Value SimulatedMaps::mapOf(Type type, Kind kind, const RectangleF& wanted)
{
    // The check is on the type the map itself carries, so a kind with an uploaded bitmap still
    // gets the built-in answer when another type is asked for.
    const auto kept = uploaded_.find(kind);
    if (kept != uploaded_.end() && kept->second.getMapType() == type)
        return mapJson(kept->second);
    switch (type) {
    case Type::Bitmap:
        if (kind == Kind::Explorer && !roomCleared_)
            return roomWindow(wanted);
        return mapJson(lp::BitmapMap());
    case Type::Points:
        return mapJson(lp::PointsMap(milliseconds_()));
    case Type::ImageFeatures:
        return mapJson(lp::ImageFeaturesMap());
    case Type::RectangleArea: {
        // Holding can start before an area map was ever answered; then one is built below, once,
        // and is the one that stays.
        if (areaMapHeld_ && !lastAreaMap_.isNull())
            return lastAreaMap_;
        lp::RectangleAreaMap areas(milliseconds_());
        areas.appendAreas(artifacts_.areas());
        lastAreaMap_ = mapJson(areas);
        return lastAreaMap_;
    }
    }
    return robotError("invalid_arguments");
}

// The cells of the known area inside `wanted`; none when they do not meet.
Json::Value SimulatedMaps::roomWindow(const RectangleF& wanted) const
{
    const double cell = resolution;
    const double left = std::max(wanted.x, knownArea.x);
    const double right = std::min(wanted.x + wanted.width, knownArea.x + knownArea.width);
    const double bottom = std::max(wanted.y, knownArea.y);
    const double top = std::min(wanted.y + wanted.height, knownArea.y + knownArea.height);
    lp::BitmapMap map;
    // Written so that a NaN or infinite request is refused here too.
    if (!(right > left && top > bottom))
        return mapJson(map);
    // A hair inwards, so an edge on a cell boundary takes no extra cell.
    const int column = static_cast<int>(std::floor(left / cell + 1e-6));
    // Cells are counted from the room's origin, not from the window's edge, so overlapping windows
    // share one grid: an edge at 0.12 falls in cell 2 and the window starts at 0.10. The margin
    // matters because the float 0.05 is slightly too large: 1.0 divided by it is 19.9999997, which
    // would floor to 19 instead of 20.
    const int row = static_cast<int>(std::floor(bottom / cell + 1e-6));
    const int columns = static_cast<int>(std::ceil(right / cell - 1e-6)) - column;
    const int rows = static_cast<int>(std::ceil(top / cell - 1e-6)) - row;
    std::vector<uint8_t> cells;
    cells.reserve(static_cast<size_t>(columns) * rows);
    // Cells go in row by row from the lowest y, each judged at its centre.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.push_back(static_cast<uint8_t>(room_.cellAt((column + c + 0.5) * cell, (row + r + 0.5) * cell, cell)));
    map.setMapData(vemo::core::Vector2f(static_cast<float>(column * cell), static_cast<float>(row * cell)),
                   Eigen::Vector2i(columns, rows), resolution, cells, milliseconds_());
    return mapJson(map);
}

void SimulatedMaps::keep(const lp::Map& map, Type type, Kind kind)
{
    if (type == Type::RectangleArea) {
        std::vector<SimulatedArtifacts::Area> areas;
        const lp::RectangleAreaMap uploaded(map);
        // A null map leaves the list empty, so uploading one removes the areas the artifacts held.
        if (!uploaded.isNull())
            uploaded.getAreas(areas);
        artifacts_.replaceAreas(areas);
        return;
    }
    // A null map takes back the earlier upload: the explore map then shows the room again, unless
    // it was cleared.
    if (map.isNull())
        uploaded_.erase(kind);
    else
        uploaded_[kind] = map;
}

void SimulatedMaps::clear(Kind kind)
{
    uploaded_.erase(kind);
    // The other kinds lose only their upload; the artifacts keep their areas even when the
    // rectangle-area kind is cleared.
    if (kind == Kind::Explorer) {
        roomCleared_ = true;
        artifacts_.clearMapArtifacts();
    }
}

RectangleF SimulatedMaps::known(Kind kind) const
{
    const auto kept = uploaded_.find(kind);
    // An upload of another type does not count here, so the explore kind still answers with the
    // room's area.
    if (kept != uploaded_.end() && kept->second.getMapType() == Type::Bitmap)
        return boundsOf(kept->second);
    return kind == Kind::Explorer && !roomCleared_ ? knownArea : RectangleF();
}

} // namespace pilotdeck::test
