// Everything one robot map view shows: the current items of a client data model
// with a change flag per item group. The live model fills it once per frame on
// the GUI thread; the map editors keep their own, filled from map files. Plain
// record, no lock: one thread at a time.
#pragma once

#include "host_api/controller/controller_device_info.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/controller/grid_map/map_manager.h"
#include "host_api/controller/robot_device_status_info.h"
#include "core/action_status.h"

#include <boost/optional.hpp>
#include <json/value.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace vemo::kairon::pilot_deck {

// Item groups that reset can keep.
enum class RobotMapItem : int32_t {
    HomeDocks = 1,
    VirtualWalls = 2,
    VirtualTracks = 3,
    UwbMap = 4,
    Pois = 5,
    ImageFeaturesMaps = 6,
    RectangleAreaMap = 7,
};

struct RobotMapData {
    using MapKind = features::location_provider::MapKind;

    uint32_t healthStatus = 0;
    uint32_t ctrlFlags = 0;
    bool auxFlag = false;
    bool trackWithObstacleAvoidance = false;
    Json::Value binaryConfig;
    Json::Value robotConfig;
    Json::Value robotFeaturesInfo;
    robot_platforms::kairon::ctrl::ControllerDeviceInfo deviceInfo;
    RobotDeviceStatusInfo deviceStatus;
    boost::optional<core::ActionStatus> currentActionStatus;

    bool homeDockChanged = false;  // description and docks
    boost::optional<core::HomeDesc> homeDockDesc;
    std::vector<core::PoseEntry> homeDocks;
    bool poseChanged = false;
    core::Pose pose;
    // Map kinds 0, 10, 30 and 40; each keeps its own change state.
    robot_platforms::kairon::data::MapManager exploreMap;
    robot_platforms::kairon::data::MapManager sweepMap;
    robot_platforms::kairon::data::MapManager hiddenMap;
    robot_platforms::kairon::data::MapManager localHiddenMap;
    bool uwbMapChanged = false;
    features::location_provider::PointsMap uwbMap;
    bool imageFeaturesMapsChanged = false;
    std::map<MapKind, features::location_provider::ImageFeaturesMap> imageFeaturesMaps;
    bool virtualWallsChanged = false;
    std::vector<core::Line> virtualWalls;
    bool impactSensorsInfoChanged = false;
    std::vector<features::impact_sensor::ImpactSensorInfo> impactSensorsInfo;
    bool impactSensorValuesChanged = false;
    IRobotData::ImpactSensorValues impactSensorValues;
    bool sensorsBriefInfoChanged = false;
    std::vector<IRobotData::SensorBriefInfo> sensorsBriefInfo;
    bool pathChanged = false;  // remaining path and milestones
    std::vector<core::Location> remainingPath;
    std::vector<core::Location> remainingMilestones;
    bool virtualTracksChanged = false;
    std::vector<core::Line> virtualTracks;
    bool laserScanChanged = false;  // scan pose and points
    core::Pose laserScanPose;
    std::vector<features::system_resource::LaserPoint> laserPoints;
    bool baseHealthInfoChanged = false;
    features::system_resource::BaseHealthInfo baseHealthInfo;
    bool pastPathChanged = false;
    std::vector<core::Location> pastPath;
    bool poisChanged = false;
    core::PoseEntryMap pois;
    bool rectangleAreasChanged = false;
    features::location_provider::RectangleAreaMap rectangleAreaMap;

    RobotMapData() = default;
    // Deep: no map object is shared with other; the action status is not copied.
    RobotMapData(const RobotMapData& other);
    RobotMapData& operator=(const RobotMapData& other);

    // Resets every item but the groups in keep, setting their change flags;
    // the action status stays.
    void reset(std::set<RobotMapItem> keep);
    void clearChangeFlags();
    // Moves everything so that the explore grid's cell corner at or below (x, y)
    // becomes the origin; in single precision, x and y only.
    void modifyMapOriginPoint(float x, float y);
    // Drops the areas of that usage, when there is a rectangle-area map.
    void clearRectangleAreas(int usage);

private:
    void copyMapsFrom(const RobotMapData& other);
};

} // namespace vemo::kairon::pilot_deck
