// A robot's data model for tests of layers, the workspace, workmodes and
// commands: every value and every changed flag is a public member the test sets
// directly, and the explore map is a real MapManager. Rectangle areas are kept
// as one list and handed out by usage, in list order. GUI thread.
#pragma once

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/controller/grid_map/map_manager.h"

namespace vemo::kairon::pilot_deck::test {

// Getters read the members below and change nothing, so a test arranges a state by assigning
// members and then runs the code under test. No getter lowers a changed flag: once up, it stays up
// until something assigns it. Getters that return a reference expose the live member, so a later
// assignment shows through a reference already held, and this object must outlive it.
class FakeRobotData : public NrvnRobotClientDataModelBase {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;
    using DeviceInfo = robot_platforms::kairon::ctrl::ControllerDeviceInfo;

    uint32_t getHealthStatus() const override { return healthStatus; }
    uint32_t getCtrlFlags() const override { return ctrlFlags; }
    const bool& getAuxFlag() const override { return aux; }
    // Hands out the member for writing, and getAuxFlag then reads what was stored. It is separate
    // from ctrlFlags, so setting one leaves the other alone.
    bool& auxFlag() override { return aux; }
    const Json::Value& getBinaryConfig() const override { return binaryConfig; }
    const Json::Value& getRobotConfig() const override { return robotConfig; }
    const Json::Value& getRobotFeaturesInfo() const override { return featuresInfo; }
    // True only when the path reads "group.name" and featuresInfo holds an object there whose
    // "supported" is true. With {"nav": {"dock": {"supported": true}}}, "nav.dock" gives true,
    // while "nav", having no dot, and "nav.lift" give false.
    bool isFeatureSupported(const std::string& path) const override;
    const DeviceInfo& getDeviceInfo() const override { return deviceInfo; }
    const RobotDeviceStatusInfo& getRobotDeviceStatus() const override { return deviceStatus; }
    bool isStatusKnown() const override { return statusKnown; }
    // One flag stands for both the dock description and the dock list; the two are set separately
    // and nothing keeps them in step.
    bool isHomeDockChanged() const override { return homeDockChanged; }
    boost::optional<core::HomeDesc> getHomeDockDesc() const override { return homeDockDesc; }
    std::vector<core::PoseEntry> getHomeDocks() const override { return homeDocks; }
    bool isPoseChanged() const override { return poseChanged; }
    const core::Pose& getPose() const override { return pose; }
    bool isUwbMapChanged() const override { return uwbMapChanged; }
    const features::location_provider::PointsMap& getUwbMap() const override { return uwbMap; }
    bool isVirtualWallsChanged() const override { return wallsChanged; }
    const std::vector<core::Line>& getVirtualWalls() const override { return walls; }
    bool isImpactSensorsInfoChanged() const override { return sensorsInfoChanged; }
    const std::vector<features::impact_sensor::ImpactSensorInfo>& getImpactSensorsInfo() const override
    {
        return sensorsInfo;
    }
    bool isImpactSensorValuesChanged() const override { return sensorValuesChanged; }
    const ImpactSensorValues& getImpactSensorValues() const override { return sensorValues; }
    bool isSensorsBriefInfoChanged() const override { return sensorsBriefChanged; }
    const std::vector<SensorBriefInfo>& getSensorsBriefInfo() const override { return sensorsBrief; }
    // Covers the remaining path and the milestones, which have no flag of their own.
    bool isPathChanged() const override { return pathChanged; }
    const std::vector<core::Location>& getRemainingPath() const override { return path; }
    const std::vector<core::Location>& getRemainingMilestones() const override { return milestones; }
    bool isLaserScanChanged() const override { return laserScanChanged; }
    const core::Pose& getLaserScanPose() const override { return laserScanPose; }
    const std::vector<features::system_resource::LaserPoint>& getLaserPoints() const override
    {
        return laserPoints;
    }
    bool isVirtualTracksChanged() const override { return tracksChanged; }
    const std::vector<core::Line>& getVirtualTracks() const override { return tracks; }
    bool isBaseHealthInfoChanged() const override { return baseHealthChanged; }
    const features::system_resource::BaseHealthInfo& getBaseHealthInfo() const override { return baseHealth; }
    IMapManager& getExploreMap() override { return exploreMap; }
    IMapManager& getSweepMap() override { return sweepMap; }
    IMapManager& getHiddenMap() override { return hiddenMap; }
    IMapManager& getLocalHiddenMap() override { return localHiddenMap; }
    bool isPastPathChanged() const override { return pastPathChanged; }
    const std::vector<core::Location>& getPastPath() const override { return pastPath; }

    bool isPoisChanged() const override { return poisChanged; }
    // Returns a copy, so changing the result leaves the stored points alone.
    core::PoseEntryMap getPois() const override { return pois; }
    // The only function here that writes poisChanged. Adding, editing, erasing, clearing and
    // updating points leave the flag as it was, so a test that wants the change noticed raises it
    // as well.
    void setPoisChanged(bool changed) override { poisChanged = changed; }
    // Replaces the whole map, so points absent from update are dropped. Gives false and does
    // nothing when update equals what is stored.
    bool updatePois(const core::PoseEntryMap& update) override;
    bool getPoi(const std::string& key, core::PoseEntry& poi) const override;
    // The entry's name becomes its key. A name already present gives false and keeps the stored
    // entry; editPoi replaces one.
    bool addPoi(const core::PoseEntry& poi) override;
    bool erasePoi(const std::string& key) override { return pois.erase(key) > 0; }
    bool editPoi(const core::PoseEntry& poi) override;
    void clearPois() override { pois.clear(); }

    bool isImageFeaturesMapsChanged() const override { return imageFeaturesChanged; }
    // A kind that was not set, or was cleared, gives an empty map, the same answer as a kind set
    // to an empty map.
    features::location_provider::ImageFeaturesMap getImageFeaturesMap(
        features::location_provider::MapKind kind) const override;
    // Raises imageFeaturesChanged even when the new map equals the stored one; clearing a kind
    // leaves the flag as it was.
    void setImageFeaturesMap(features::location_provider::MapKind kind,
                             const features::location_provider::ImageFeaturesMap& map) override;
    void clearImageFeaturesMap(features::location_provider::MapKind kind) override;

    // Writes size in both cases, and the return value tells a set size from the estimate. With
    // robotSize at 0.5 the caller gets 0.5 and true; with it unset, 0.36 and false.
    bool getRobotSize(float& size) const override;
    boost::optional<Extents> getRobotFootprint() const override { return footprint; }
    boost::optional<std::vector<Extents>> getCollisionMonitorShapes() const override { return monitorShapes; }

    bool isRectangleAreasChanged() const override { return areasChanged; }
    // Reads areaMap, which is not derived from areas: filling one leaves the other as it was,
    // though both share areasChanged.
    const features::location_provider::RectangleAreaMap& getRectangleAreaMap() const override { return areaMap; }
    // Compares usage with each area's enum value as an integer and returns copies; a usage that
    // matches no area gives an empty list.
    std::vector<RectangleArea> getRectangleAreas(int usage) const override;
    bool isTrackWithObstacleAvoidance() const override { return trackAvoidance; }
    bool& trackWithObstacleAvoidance() override { return trackAvoidance; }
    // The same object as getExploreMap under its concrete type, so what is written through one
    // shows through the other.
    robot_platforms::kairon::data::MapManager& exploreGrid() override { return exploreMap; }

    uint32_t healthStatus = 0;
    uint32_t ctrlFlags = 0;
    bool aux = false;
    bool trackAvoidance = false;
    Json::Value binaryConfig;
    Json::Value robotConfig;
    Json::Value featuresInfo;
    DeviceInfo deviceInfo;
    RobotDeviceStatusInfo deviceStatus;
    // False: retried or not answering.
    bool statusKnown = true;
    bool homeDockChanged = false;
    boost::optional<core::HomeDesc> homeDockDesc;
    std::vector<core::PoseEntry> homeDocks;
    bool poseChanged = false;
    core::Pose pose;
    bool uwbMapChanged = false;
    features::location_provider::PointsMap uwbMap;
    bool wallsChanged = false;
    std::vector<core::Line> walls;
    bool sensorsInfoChanged = false;
    std::vector<features::impact_sensor::ImpactSensorInfo> sensorsInfo;
    bool sensorValuesChanged = false;
    ImpactSensorValues sensorValues;
    bool sensorsBriefChanged = false;
    std::vector<SensorBriefInfo> sensorsBrief;
    bool pathChanged = false;
    std::vector<core::Location> path;
    std::vector<core::Location> milestones;
    bool laserScanChanged = false;
    core::Pose laserScanPose;
    std::vector<features::system_resource::LaserPoint> laserPoints;
    bool tracksChanged = false;
    std::vector<core::Line> tracks;
    bool baseHealthChanged = false;
    features::system_resource::BaseHealthInfo baseHealth;
    robot_platforms::kairon::data::MapManager exploreMap;
    robot_platforms::kairon::data::MapManager sweepMap;
    robot_platforms::kairon::data::MapManager hiddenMap;
    robot_platforms::kairon::data::MapManager localHiddenMap;
    bool pastPathChanged = false;
    std::vector<core::Location> pastPath;
    bool poisChanged = false;
    core::PoseEntryMap pois;
    bool imageFeaturesChanged = false;
    std::map<features::location_provider::MapKind, features::location_provider::ImageFeaturesMap> imageFeatures;
    // Unset: an estimate of 0.36 is reported.
    boost::optional<float> robotSize;
    boost::optional<Extents> footprint;
    // Unset and set to an empty list are different answers, and the getter passes on that
    // difference.
    boost::optional<std::vector<Extents>> monitorShapes;
    bool areasChanged = false;
    features::location_provider::RectangleAreaMap areaMap;
    std::vector<RectangleArea> areas;
};

} // namespace vemo::kairon::pilot_deck::test
