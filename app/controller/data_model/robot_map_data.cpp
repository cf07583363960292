/*
 * Copies, resets and moves the data set that describes one robot and its maps. Values travel with
 * change flags: the methods that alter data raise them, copying carries them along, and
 * clearChangeFlags lowers them once a reader has handled the changes. The grid maps keep their own
 * change records instead. Map types that are edited in place are rebuilt element by element when
 * copied, so that two data sets can be changed independently. There is no locking here; the caller
 * has to guard the object.
 */
#include "controller/data_model/robot_map_data.h"

#include "host_api/controller/data_model/elevator_scheduling_points.h"

#include <cmath>

namespace vemo::kairon::pilot_deck {

namespace {

using features::location_provider::ImageFeaturesMap;
using features::location_provider::PointsMap;
using features::location_provider::RectangleAreaMap;

// Metadata entries that hold map coordinates; shiftArea moves them for elevator areas only.
constexpr const char* schedulingPointKeys[] = {"elevator_extra_front_scheduling_points",
                                               "elevator_extra_rear_scheduling_points"};

// Every shifted coordinate is a single-precision sum stored back in its own type.
void shift(double& value, float delta) { value = static_cast<double>(static_cast<float>(value) + delta); }
void shift(float& value, float delta) { value += delta; }

// Works for any type with x and y members of type double or float. Other members, such as a
// heading, stay as they are, which is right for a pure translation.
template <typename Point>
void shiftPoint(Point& point, float dx, float dy)
{
    shift(point.x, dx);
    shift(point.y, dy);
}

void shiftLines(std::vector<core::Line>& lines, float dx, float dy)
{
    for (core::Line& line : lines) {
        shift(line.startX, dx);
        shift(line.startY, dy);
        shift(line.endX, dx);
        shift(line.endY, dy);
    }
}

void shiftLocations(std::vector<core::Location>& points, float dx, float dy)
{
    for (core::Location& point : points) shiftPoint(point, dx, dy);
}

void shiftArea(features::artifact_provider::RectangleArea& area, float dx, float dy)
{
    shift(area.rect.startX, dx);
    shift(area.rect.startY, dy);
    shift(area.rect.endX, dx);
    shift(area.rect.endY, dy);
    // Called once all four edges have moved, so it does not see a half-shifted rectangle.
    area.rect.boundingBox();
    std::vector<core::Location> restricted;
    // Points in the metadata have to be read out, shifted and written back, or they would stay
    // behind when the rectangle moves. Unreadable or empty lists are skipped, so no entry is
    // written for an area that had no points.
    if (readRestrictedPoints(area.metadata, restricted) && !restricted.empty()) {
        shiftLocations(restricted, dx, dy);
        writeRestrictedPoints(area.metadata, restricted);
    }
    if (area.usage != features::artifact_provider::ArtifactUsage::ElevatorArea) return;
    for (const char* key : schedulingPointKeys) {
        std::vector<core::Location> points;
        // Each key stands alone: a missing front list does not stop the rear one from being
        // shifted.
        if (!readLocationsFromMetadata(area.metadata, key, points) || points.empty()) continue;
        shiftLocations(points, dx, dy);
        writeLocationsToMetadata(area.metadata, key, points);
    }
}

// Fills a new map point by point in place of using the type's own copy, so that a later write
// through pointAt, as in modifyMapOriginPoint, changes only one of the two.
PointsMap copyOf(const PointsMap& map)
{
    if (map.isNull()) return PointsMap();
    PointsMap copy(map.getMapTimestamp());
    copy.resize(map.getPointCount());
    for (size_t i = 0; i < map.getPointCount(); ++i) copy.pointAt(i) = map.pointAt(i);
    return copy;
}

RectangleAreaMap copyOf(const RectangleAreaMap& map)
{
    if (map.isNull()) return RectangleAreaMap();
    RectangleAreaMap copy(map.getMapTimestamp());
    // The constructor takes only the timestamp, so the id has to be carried over separately.
    copy.id() = map.getId();
    std::vector<features::artifact_provider::RectangleArea> areas;
    map.getAreas(areas);
    copy.appendAreas(areas);
    return copy;
}

ImageFeaturesMap copyOf(const ImageFeaturesMap& map)
{
    // A null map has no features to duplicate and can be returned as it is.
    if (map.isNull()) return map;
    ImageFeaturesMap copy;
    copy.copyFrom(map);
    return copy;
}

} // namespace

// Default-constructs the members and then assigns, so operator= is the single place that lists
// what a copy contains.
RobotMapData::RobotMapData(const RobotMapData& other)
{
    *this = other;
}

// A new field has to be added here by hand, together with its change flag, or copies silently lose
// it. Flags are copied as they stand, so the copy reports the same changes as the source.
RobotMapData& RobotMapData::operator=(const RobotMapData& other)
{
    // More than a shortcut: copyMapsFrom clears imageFeaturesMaps before reading the other side's,
    // so a self-assignment would lose them.
    if (this == &other) return *this;
    healthStatus = other.healthStatus;
    ctrlFlags = other.ctrlFlags;
    auxFlag = other.auxFlag;
    trackWithObstacleAvoidance = other.trackWithObstacleAvoidance;
    binaryConfig = other.binaryConfig;
    robotConfig = other.robotConfig;
    robotFeaturesInfo = other.robotFeaturesInfo;
    deviceInfo = other.deviceInfo;
    deviceStatus = other.deviceStatus;
    homeDockChanged = other.homeDockChanged;
    homeDockDesc = other.homeDockDesc;
    homeDocks = other.homeDocks;
    poseChanged = other.poseChanged;
    pose = other.pose;
    virtualWallsChanged = other.virtualWallsChanged;
    virtualWalls = other.virtualWalls;
    impactSensorsInfoChanged = other.impactSensorsInfoChanged;
    impactSensorsInfo = other.impactSensorsInfo;
    impactSensorValuesChanged = other.impactSensorValuesChanged;
    impactSensorValues = other.impactSensorValues;
    sensorsBriefInfoChanged = other.sensorsBriefInfoChanged;
    sensorsBriefInfo = other.sensorsBriefInfo;
    pathChanged = other.pathChanged;
    remainingPath = other.remainingPath;
    remainingMilestones = other.remainingMilestones;
    virtualTracksChanged = other.virtualTracksChanged;
    virtualTracks = other.virtualTracks;
    laserScanChanged = other.laserScanChanged;
    laserScanPose = other.laserScanPose;
    laserPoints = other.laserPoints;
    baseHealthInfoChanged = other.baseHealthInfoChanged;
    baseHealthInfo = other.baseHealthInfo;
    pastPathChanged = other.pastPathChanged;
    pastPath = other.pastPath;
    poisChanged = other.poisChanged;
    pois = other.pois;
    copyMapsFrom(other);
    return *this;
}

void RobotMapData::copyMapsFrom(const RobotMapData& other)
{
    exploreMap.copyFrom(other.exploreMap);
    sweepMap.copyFrom(other.sweepMap);
    hiddenMap.copyFrom(other.hiddenMap);
    localHiddenMap.copyFrom(other.localHiddenMap);
    uwbMapChanged = other.uwbMapChanged;
    uwbMap = copyOf(other.uwbMap);
    imageFeaturesMapsChanged = other.imageFeaturesMapsChanged;
    // emplace does not overwrite an existing key, so without this clear an old map of the same
    // kind would survive the copy.
    imageFeaturesMaps.clear();
    for (const auto& [kind, map] : other.imageFeaturesMaps) imageFeaturesMaps.emplace(kind, copyOf(map));
    rectangleAreasChanged = other.rectangleAreasChanged;
    rectangleAreaMap = copyOf(other.rectangleAreaMap);
}

// Returns everything to its initial state except the items in keep, which retain both their value
// and their change flag. Only items tested with kept can be retained; configuration, pose, grid
// maps, paths and sensor data go in any case. The flags go up even for data that was already
// empty.
void RobotMapData::reset(std::set<RobotMapItem> keep)
{
    const auto kept = [&keep](RobotMapItem item) { return keep.count(item) != 0; };
    healthStatus = 0;
    ctrlFlags = 0;
    auxFlag = false;
    trackWithObstacleAvoidance = false;
    binaryConfig = Json::Value();
    robotConfig = Json::Value();
    robotFeaturesInfo = Json::Value();
    deviceInfo = robot_platforms::kairon::ctrl::ControllerDeviceInfo();
    deviceStatus = RobotDeviceStatusInfo();
    if (!kept(RobotMapItem::HomeDocks)) {
        homeDockChanged = true;
        homeDockDesc.reset();
        homeDocks.clear();
    }
    poseChanged = true;
    pose = core::Pose();
    exploreMap.clear();
    sweepMap.clear();
    hiddenMap.clear();
    localHiddenMap.clear();
    if (!kept(RobotMapItem::UwbMap)) {
        uwbMapChanged = true;
        uwbMap = PointsMap();
    }
    if (!kept(RobotMapItem::ImageFeaturesMaps)) {
        imageFeaturesMapsChanged = true;
        imageFeaturesMaps.clear();
    }
    if (!kept(RobotMapItem::VirtualWalls)) {
        virtualWallsChanged = true;
        virtualWalls.clear();
    }
    // The one item whose flag stays as it was when there is nothing to clear.
    if (!rectangleAreaMap.isNull() && !kept(RobotMapItem::RectangleAreaMap)) {
        rectangleAreasChanged = true;
        rectangleAreaMap.clear();
    }
    impactSensorsInfoChanged = impactSensorValuesChanged = sensorsBriefInfoChanged = true;
    impactSensorsInfo.clear();
    impactSensorValues.clear();
    sensorsBriefInfo.clear();
    pathChanged = true;
    remainingPath.clear();
    remainingMilestones.clear();
    if (!kept(RobotMapItem::VirtualTracks)) {
        virtualTracksChanged = true;
        virtualTracks.clear();
    }
    laserScanChanged = true;
    laserScanPose = core::Pose();
    laserPoints.clear();
    baseHealthInfoChanged = true;
    baseHealthInfo = features::system_resource::BaseHealthInfo();
    pastPathChanged = true;
    pastPath.clear();
    if (!kept(RobotMapItem::Pois)) {
        poisChanged = true;
        pois.clear();
    }
}

// Call it only after the changes have been read, since nothing records them afterwards. The data
// itself is untouched. A new flag must be added here too, or it stays raised after its first
// change.
void RobotMapData::clearChangeFlags()
{
    homeDockChanged = poseChanged = uwbMapChanged = imageFeaturesMapsChanged = false;
    virtualWallsChanged = virtualTracksChanged = impactSensorsInfoChanged = impactSensorValuesChanged = false;
    sensorsBriefInfoChanged = pathChanged = laserScanChanged = baseHealthInfoChanged = false;
    pastPathChanged = poisChanged = rectangleAreasChanged = false;
    exploreMap.resetChanges();
    sweepMap.resetChanges();
    hiddenMap.resetChanges();
    localHiddenMap.resetChanges();
}

// Moves all map coordinates so that the lower corner of the grid cell containing (x, y) becomes
// the origin. The explore map's x resolution sets the cell size for both axes and for the other
// grids as well.
void RobotMapData::modifyMapOriginPoint(float x, float y)
{
    const float r = exploreMap.getResolution().x();
    // A store without a usable resolution has no cell corner to move to.
    if (!(r > 0.0f) || !std::isfinite(r)) return;
    // The shift is a whole number of cells, which keeps cells aligned with the grid. With r =
    // 0.05, x = 1.23 lies in cell 24 and gives dx = -1.2; x = -0.03 lies in cell -1 and gives dx =
    // 0.05. floor is needed for the negative case, where truncation would pick cell 0.
    const float dx = -(r * std::floor(x / r));
    const float dy = -(r * std::floor(y / r));
    // The dock flag goes up only if there is a description or a dock to move, unlike the flags
    // below, which are raised regardless.
    if (homeDockDesc) {
        homeDockChanged = true;
        shiftPoint(homeDockDesc->pose, dx, dy);
    }
    if (!homeDocks.empty()) {
        homeDockChanged = true;
        for (core::PoseEntry& dock : homeDocks) shiftPoint(dock.pose, dx, dy);
    }
    poseChanged = true;
    shiftPoint(pose, dx, dy);
    exploreMap.translate(dx, dy);
    sweepMap.translate(dx, dy);
    hiddenMap.translate(dx, dy);
    localHiddenMap.translate(dx, dy);
    uwbMapChanged = true;
    if (!uwbMap.isNull())
        for (size_t i = 0; i < uwbMap.getPointCount(); ++i) shiftPoint(uwbMap.pointAt(i).location, dx, dy);
    imageFeaturesMapsChanged = true;
    for (auto& [kind, map] : imageFeaturesMaps) {
        if (map.isNull()) continue;
        // Of each feature only the camera pose is moved.
        for (size_t i = 0; i < map.getFeatureCount(); ++i) shiftPoint(map.featureAt(i).camera_pose, dx, dy);
    }
    virtualWallsChanged = true;
    shiftLines(virtualWalls, dx, dy);
    // The flags are raised although the impact sensor data itself is not shifted.
    impactSensorsInfoChanged = impactSensorValuesChanged = true;
    pathChanged = true;
    shiftLocations(remainingPath, dx, dy);
    shiftLocations(remainingMilestones, dx, dy);
    virtualTracksChanged = true;
    shiftLines(virtualTracks, dx, dy);
    laserScanChanged = true;
    // Moves only the pose stored with the scan; laserPoints keep their values.
    shiftPoint(laserScanPose, dx, dy);
    pastPathChanged = true;
    shiftLocations(pastPath, dx, dy);
    poisChanged = true;
    for (auto& [key, poi] : pois) shiftPoint(poi.pose, dx, dy);
    rectangleAreasChanged = true;
    // Shifts the areas in place through areaAt; shiftArea also takes care of the points in their
    // metadata.
    if (!rectangleAreaMap.isNull())
        for (size_t i = 0; i < rectangleAreaMap.getAreaCount(); ++i) shiftArea(rectangleAreaMap.areaAt(i), dx, dy);
}

// Removes the areas of one usage and keeps the rest in their order. The change flag is raised even
// if no area matches; only a null map leaves it alone.
void RobotMapData::clearRectangleAreas(int usage)
{
    if (rectangleAreaMap.isNull()) return;
    rectangleAreasChanged = true;
    std::vector<features::artifact_provider::RectangleArea> areas;
    // The list has to be taken before the clear below, as the areas that stay are appended again
    // from it.
    rectangleAreaMap.getAreas(areas);
    rectangleAreaMap.clear();
    std::vector<features::artifact_provider::RectangleArea> others;
    // The elements can be moved out because areas is a local copy that is not read again.
    for (auto& area : areas)
        if (static_cast<int>(area.usage) != usage) others.push_back(std::move(area));
    rectangleAreaMap.appendAreas(others);
}

} // namespace vemo::kairon::pilot_deck
