// The client data model: one robot's current state in a RobotMapData record,
// read through IRobotData. The live model sits in the main window's holder,
// which fills it once per frame; the map editors keep their own, filled from
// composite map files. GUI thread, except the points of interest, which a
// mutex of their own guards.
#pragma once

#include "host_api/controller/data_model/i_robot_data.h"
#include "controller/data_model/robot_map_data.h"
#include "robot_platforms/objects/composite_map.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <mutex>
#include <string>

namespace vemo::kairon::pilot_deck {

class NrvnRobotClientDataModel : public NrvnRobotClientDataModelBase {
public:
    static std::shared_ptr<NrvnRobotClientDataModel> create();
    NrvnRobotClientDataModel() = default;
    NrvnRobotClientDataModel(const NrvnRobotClientDataModel&) = delete;
    NrvnRobotClientDataModel& operator=(const NrvnRobotClientDataModel&) = delete;

    uint32_t getHealthStatus() const override { return data_.healthStatus; }
    uint32_t getCtrlFlags() const override { return data_.ctrlFlags; }
    const bool& getAuxFlag() const override { return data_.auxFlag; }
    bool& auxFlag() override { return data_.auxFlag; }
    const Json::Value& getBinaryConfig() const override { return data_.binaryConfig; }
    const Json::Value& getRobotConfig() const override { return data_.robotConfig; }
    const Json::Value& getRobotFeaturesInfo() const override { return data_.robotFeaturesInfo; }
    bool isFeatureSupported(const std::string& path) const override;
    const robot_platforms::kairon::ctrl::ControllerDeviceInfo& getDeviceInfo() const override
    {
        return data_.deviceInfo;
    }
    const RobotDeviceStatusInfo& getRobotDeviceStatus() const override { return data_.deviceStatus; }
    bool isStatusKnown() const override { return statusKnown_; }
    // GUI thread, from the robot's connection state. Known again after it was
    // not: the status record and the action wait for the robot's next report.
    void setStatusKnown(bool known);
    // Whether the robot's status record and its action have been reported
    // since it was watched or last answered again; until then the model holds
    // the empty record of a new connection, or the values from before.
    struct Reports {
        bool deviceStatus = true;
        bool actionStatus = true;
    };
    const Reports& reports() const { return reports_; }
    // GUI thread, by the holder, which sees the reports come.
    Reports& reports() { return reports_; }
    bool isHomeDockChanged() const override { return data_.homeDockChanged; }
    boost::optional<core::HomeDesc> getHomeDockDesc() const override { return data_.homeDockDesc; }
    std::vector<core::PoseEntry> getHomeDocks() const override { return data_.homeDocks; }
    bool isPoseChanged() const override { return data_.poseChanged; }
    const core::Pose& getPose() const override { return data_.pose; }
    bool isUwbMapChanged() const override { return data_.uwbMapChanged; }
    const features::location_provider::PointsMap& getUwbMap() const override { return data_.uwbMap; }
    bool isVirtualWallsChanged() const override { return data_.virtualWallsChanged; }
    const std::vector<core::Line>& getVirtualWalls() const override { return data_.virtualWalls; }
    bool isImpactSensorsInfoChanged() const override { return data_.impactSensorsInfoChanged; }
    const std::vector<features::impact_sensor::ImpactSensorInfo>& getImpactSensorsInfo() const override
    {
        return data_.impactSensorsInfo;
    }
    bool isImpactSensorValuesChanged() const override { return data_.impactSensorValuesChanged; }
    const ImpactSensorValues& getImpactSensorValues() const override { return data_.impactSensorValues; }
    bool isSensorsBriefInfoChanged() const override { return data_.sensorsBriefInfoChanged; }
    const std::vector<SensorBriefInfo>& getSensorsBriefInfo() const override { return data_.sensorsBriefInfo; }
    bool isPathChanged() const override { return data_.pathChanged; }
    const std::vector<core::Location>& getRemainingPath() const override { return data_.remainingPath; }
    const std::vector<core::Location>& getRemainingMilestones() const override
    {
        return data_.remainingMilestones;
    }
    bool isLaserScanChanged() const override { return data_.laserScanChanged; }
    const core::Pose& getLaserScanPose() const override { return data_.laserScanPose; }
    const std::vector<features::system_resource::LaserPoint>& getLaserPoints() const override
    {
        return data_.laserPoints;
    }
    bool isVirtualTracksChanged() const override { return data_.virtualTracksChanged; }
    const std::vector<core::Line>& getVirtualTracks() const override { return data_.virtualTracks; }
    bool isBaseHealthInfoChanged() const override { return data_.baseHealthInfoChanged; }
    const features::system_resource::BaseHealthInfo& getBaseHealthInfo() const override
    {
        return data_.baseHealthInfo;
    }
    IMapManager& getExploreMap() override { return data_.exploreMap; }
    IMapManager& getSweepMap() override { return data_.sweepMap; }
    IMapManager& getHiddenMap() override { return data_.hiddenMap; }
    IMapManager& getLocalHiddenMap() override { return data_.localHiddenMap; }
    bool isPastPathChanged() const override { return data_.pastPathChanged; }
    const std::vector<core::Location>& getPastPath() const override { return data_.pastPath; }

    bool isPoisChanged() const override { return data_.poisChanged; }
    core::PoseEntryMap getPois() const override;
    void setPoisChanged(bool changed) override { data_.poisChanged = changed; }
    bool updatePois(const core::PoseEntryMap& pois) override;
    bool getPoi(const std::string& key, core::PoseEntry& poi) const override;
    bool addPoi(const core::PoseEntry& poi) override;
    bool erasePoi(const std::string& key) override;
    bool editPoi(const core::PoseEntry& poi) override;
    void clearPois() override;

    bool isImageFeaturesMapsChanged() const override { return data_.imageFeaturesMapsChanged; }
    features::location_provider::ImageFeaturesMap getImageFeaturesMap(
        features::location_provider::MapKind kind) const override;
    void setImageFeaturesMap(features::location_provider::MapKind kind,
                             const features::location_provider::ImageFeaturesMap& map) override;
    void clearImageFeaturesMap(features::location_provider::MapKind kind) override;

    bool getRobotSize(float& size) const override;
    boost::optional<Extents> getRobotFootprint() const override;
    boost::optional<std::vector<Extents>> getCollisionMonitorShapes() const override;

    bool isRectangleAreasChanged() const override { return data_.rectangleAreasChanged; }
    const features::location_provider::RectangleAreaMap& getRectangleAreaMap() const override
    {
        return data_.rectangleAreaMap;
    }
    std::vector<features::artifact_provider::RectangleArea> getRectangleAreas(int usage) const override;
    bool isTrackWithObstacleAvoidance() const override { return data_.trackWithObstacleAvoidance; }
    bool& trackWithObstacleAvoidance() override { return data_.trackWithObstacleAvoidance; }
    robot_platforms::kairon::data::MapManager& exploreGrid() override { return data_.exploreMap; }

    virtual boost::optional<core::ActionStatus> getCurrentActionStatus() const { return data_.currentActionStatus; }

    // Fills the record from a single-floor composite map; on false, error says
    // why and nothing changed.
    bool loadCompositeMapLayers(const boost::shared_ptr<robot_platforms::objects::CompositeMap>& map,
                                std::string& error);

    // The record itself, for the holder and the editors (GUI thread); the
    // points of interest in it are read and written through the operations above.
    RobotMapData& data() { return data_; }
    const RobotMapData& data() const { return data_; }

private:
    float estimateRobotDiameter() const;

    RobotMapData data_;
    mutable std::mutex poiMutex_;
    bool statusKnown_ = true;
    Reports reports_;
};

} // namespace vemo::kairon::pilot_deck
