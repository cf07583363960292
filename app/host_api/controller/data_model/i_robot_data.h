// One robot's state as the user interface reads it: layers, views, the main
// window, the map editor and plug-ins. GUI thread only; the change flags hold
// for one frame of the live model. The slot order is binding; append only.
#pragma once

#include "host_api/controller/controller_device_info.h"
#include "host_api/controller/grid_map/i_map_manager.h"
#include "host_api/controller/robot_device_status_info.h"
#include "core/home_desc.h"
#include "core/line.h"
#include "core/location.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "core/sensor_mask.h"
#include "features/artifact_provider/rectangle_area.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/location_provider/image_features_map.h"
#include "features/location_provider/map_kind.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/rectangle_area_map.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/laser_point.h"

#include <boost/optional.hpp>
#include <json/value.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::kairon::data {
class MapManager;
}

namespace vemo::kairon::pilot_deck {

class IRobotData {
public:
    using ImpactSensorValues = std::map<int32_t, features::impact_sensor::ImpactSensorValue>;
    using SensorBriefInfo = core::SensorBriefInfo;
    using Extents = std::pair<float, float>;

    virtual ~IRobotData() = default;

    virtual uint32_t getHealthStatus() const = 0;
    virtual uint32_t getCtrlFlags() const = 0;
    virtual const bool& getAuxFlag() const = 0;
    virtual bool& auxFlag() = 0;
    virtual const Json::Value& getBinaryConfig() const = 0;
    virtual const Json::Value& getRobotConfig() const = 0;
    virtual const Json::Value& getRobotFeaturesInfo() const = 0;
    // "a.b": member "supported" of member b of member a of the features info.
    virtual bool isFeatureSupported(const std::string& path) const = 0;
    virtual const robot_platforms::kairon::ctrl::ControllerDeviceInfo& getDeviceInfo() const = 0;
    virtual const RobotDeviceStatusInfo& getRobotDeviceStatus() const = 0;
    virtual bool isHomeDockChanged() const = 0;
    virtual boost::optional<core::HomeDesc> getHomeDockDesc() const = 0;
    virtual std::vector<core::PoseEntry> getHomeDocks() const = 0;
    virtual bool isPoseChanged() const = 0;
    virtual const core::Pose& getPose() const = 0;
    virtual bool isUwbMapChanged() const = 0;
    // Null handle: no UWB map.
    virtual const features::location_provider::PointsMap& getUwbMap() const = 0;
    virtual bool isVirtualWallsChanged() const = 0;
    virtual const std::vector<core::Line>& getVirtualWalls() const = 0;
    virtual bool isImpactSensorsInfoChanged() const = 0;
    virtual const std::vector<features::impact_sensor::ImpactSensorInfo>& getImpactSensorsInfo() const = 0;
    virtual bool isImpactSensorValuesChanged() const = 0;
    virtual const ImpactSensorValues& getImpactSensorValues() const = 0;
    virtual bool isSensorsBriefInfoChanged() const = 0;
    virtual const std::vector<SensorBriefInfo>& getSensorsBriefInfo() const = 0;
    // One flag for the remaining path and milestones of the current move.
    virtual bool isPathChanged() const = 0;
    virtual const std::vector<core::Location>& getRemainingPath() const = 0;
    virtual const std::vector<core::Location>& getRemainingMilestones() const = 0;
    // One flag for the scan pose and its points.
    virtual bool isLaserScanChanged() const = 0;
    virtual const core::Pose& getLaserScanPose() const = 0;
    virtual const std::vector<features::system_resource::LaserPoint>& getLaserPoints() const = 0;
    virtual bool isVirtualTracksChanged() const = 0;
    virtual const std::vector<core::Line>& getVirtualTracks() const = 0;
    virtual bool isBaseHealthInfoChanged() const = 0;
    virtual const features::system_resource::BaseHealthInfo& getBaseHealthInfo() const = 0;
    // Map kinds 0, 10, 30 and 40.
    virtual IMapManager& getExploreMap() = 0;
    virtual IMapManager& getSweepMap() = 0;
    virtual IMapManager& getHiddenMap() = 0;
    virtual IMapManager& getLocalHiddenMap() = 0;
    virtual bool isPastPathChanged() const = 0;
    virtual const std::vector<core::Location>& getPastPath() const = 0;

    // Points of interest by name; these lock, any thread. None sets the flag.
    virtual bool isPoisChanged() const = 0;
    // A copy: the live model writes them under its lock.
    virtual core::PoseEntryMap getPois() const = 0;
    virtual void setPoisChanged(bool changed) = 0;
    // False, and nothing changes, when the stored map equals pois.
    virtual bool updatePois(const core::PoseEntryMap& pois) = 0;
    // False with a default entry when absent.
    virtual bool getPoi(const std::string& key, core::PoseEntry& poi) const = 0;
    // False when the name is taken.
    virtual bool addPoi(const core::PoseEntry& poi) = 0;
    virtual bool erasePoi(const std::string& key) = 0;
    // False when the name is absent.
    virtual bool editPoi(const core::PoseEntry& poi) = 0;
    virtual void clearPois() = 0;

    virtual bool isImageFeaturesMapsChanged() const = 0;
    // Shares the stored map; a null handle when there is none of that kind.
    virtual features::location_provider::ImageFeaturesMap getImageFeaturesMap(
        features::location_provider::MapKind kind) const = 0;
    // Stores the handle (shares the caller's map) and sets the flag.
    virtual void setImageFeaturesMap(features::location_provider::MapKind kind,
                                     const features::location_provider::ImageFeaturesMap& map) = 0;
    // Empties the stored map object itself; the kind stays.
    virtual void clearImageFeaturesMap(features::location_provider::MapKind kind) = 0;

    // Always sets size; true when a configuration gave it, false when estimated.
    virtual bool getRobotSize(float& size) const = 0;
    // (x extent, y extent) of the collision model.
    virtual boost::optional<Extents> getRobotFootprint() const = 0;
    // Slow-down polygon first, then the stop polygon.
    virtual boost::optional<std::vector<Extents>> getCollisionMonitorShapes() const = 0;

    virtual bool isRectangleAreasChanged() const = 0;
    // Null handle: no rectangle-area map (map kind 80).
    virtual const features::location_provider::RectangleAreaMap& getRectangleAreaMap() const = 0;
    // Copies, in map order; empty without a map.
    virtual std::vector<features::artifact_provider::RectangleArea> getRectangleAreas(int usage) const = 0;

    // Whether track moves avoid obstacles: false when the model is made or
    // reset, set by the user, never saved.
    virtual bool isTrackWithObstacleAvoidance() const = 0;
    virtual bool& trackWithObstacleAvoidance() = 0;

    // The store of getExploreMap as the grid class itself, whose buffer, cut
    // outs and updated area the map views, the map layer and the eraser read
    // and edit: every grid store the host keeps is one.
    virtual robot_platforms::kairon::data::MapManager& exploreGrid() = 0;

    // False while the robot is retried or does not answer: the status and the
    // pose are its last ones, not what it is now.
    virtual bool isStatusKnown() const { return true; }
};

// Some layers check at run time that the IRobotData they get is one of these.
class NrvnRobotClientDataModelBase : public IRobotData {};

} // namespace vemo::kairon::pilot_deck
