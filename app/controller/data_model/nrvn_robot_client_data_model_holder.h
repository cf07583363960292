// The live client data model of the main window: the model the frame's readers
// use, and a pending copy that the watched controller's threads fill through
// the data signal agent. Once per frame, on the GUI thread, applyPendingUpdates
// moves the pending values into the model (swapping the queues out under the
// holder mutex and merging maps after unlocking), the readers run without locks,
// and clearChangeFlags ends the frame.
// Lock order: holder mutex, then the model's POI mutex; the holder mutex is
// never held while calling into a controller.
#pragma once

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "controller/data_model/nrvn_robot_data_signal_agent.h"
#include "controller/data_model/pending_map_updates.h"
#include "context/i_context.h"
#include "features/motion_planner/path.h"
#include "features/system_resource/laser_scan.h"
#include "system/util/logger.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <memory>
#include <mutex>
#include <utility>

namespace vemo::kairon::pilot_deck {

class IRobot;
class NrvnRobotControllerSignalAgent;

class NrvnRobotClientDataModelHolder {
public:
    // The robot layer is looked up in context.
    explicit NrvnRobotClientDataModelHolder(boost::shared_ptr<context::IContext> context);
    NrvnRobotClientDataModelHolder();
    NrvnRobotClientDataModelHolder(const NrvnRobotClientDataModelHolder&) = delete;
    NrvnRobotClientDataModelHolder& operator=(const NrvnRobotClientDataModelHolder&) = delete;

    // The robot's IRobotData.
    NrvnRobotClientDataModel& model() { return model_; }

    // GUI thread, at the start of each frame.
    void applyPendingUpdates();
    // GUI thread, after the frame's readers.
    void clearChangeFlags() { model_.data().clearChangeFlags(); }

    // GUI thread. Connects the robot's controller, seeds the model from its
    // cached state and asks for a full map. Signals of any other controller are
    // ignored from then on.
    void addWatchRobot(const boost::shared_ptr<IRobot>& robot);
    // GUI thread. Disconnects the controller; the model keeps its values.
    void removeWatchRobot(const boost::shared_ptr<IRobot>& robot);
    // GUI thread. Size, footprint, collision shapes and colour to the robot layer, when there is one.
    void refreshRobotLayer();

    // Map updates lost to full queues, all kinds.
    uint64_t droppedMapUpdates() const;

private:
    friend class NrvnRobotDataSignalAgent;
    using Source = const NrvnRobotControllerSignalAgent*;
    using MapKind = features::location_provider::MapKind;
    using PastPathBatches = std::list<std::pair<int32_t, features::motion_planner::Path>>;

    // The store handlers: controller threads, through the agent only. Each
    // takes the holder mutex and drops the value unless source is watched.
    void storeHealthStatus(Source source, uint32_t bits);
    void storeCtrlFlags(Source source, uint32_t flags);
    void storeRobotDeviceStatus(Source source, const std::shared_ptr<RobotDeviceStatusInfo>& status);
    void storeCurrentActionStatus(Source source, const boost::optional<core::ActionStatus>& status);
    void storeHomeDockDesc(Source source, const boost::optional<core::HomeDesc>& desc);
    void storeHomeDocks(Source source, const std::vector<core::PoseEntry>& docks);
    void storeRobotPose(Source source, const core::Pose& pose);
    void storeMapUpdate(Source source, features::location_provider::MapType type, MapKind kind,
                        const features::location_provider::Map& map, bool partial);
    void storeClearMap(Source source, MapKind kind);
    void storeVirtualWalls(Source source, const std::shared_ptr<std::vector<core::Line>>& walls);
    void storeImpactSensorsInfo(
        Source source, const std::shared_ptr<const std::vector<features::impact_sensor::ImpactSensorInfo>>& info);
    void storeImpactSensorValues(Source source, const std::shared_ptr<IRobotData::ImpactSensorValues>& values);
    void storeSensorsBriefInfo(Source source,
                               const std::shared_ptr<const std::vector<IRobotData::SensorBriefInfo>>& info);
    void storePathMilestones(Source source, const features::motion_planner::Path& path,
                             const features::motion_planner::Path& milestones);
    void storePastPath(Source source, int32_t index, const features::motion_planner::Path& path);
    void storeLaserScan(Source source, const features::system_resource::LaserScan& scan, const core::Pose& pose);
    void storeVirtualTracks(Source source, const std::shared_ptr<std::vector<core::Line>>& tracks);
    void storeBaseHealthInfo(Source source,
                             const std::shared_ptr<const features::system_resource::BaseHealthInfo>& health);
    void storeRobotConfig(Source source, const Json::Value& config);
    void storePois(Source source, const core::PoseEntryMap& pois);

    // Under the holder mutex.
    bool accepts(Source source) const { return source != nullptr && source == watched_; }
    PendingMapUpdates* gridQueue(MapKind kind);
    void matchHomeDockName();
    void applyPois();

    NrvnRobotClientDataModel model_;
    mutable std::mutex mutex_;
    boost::shared_ptr<context::IContext> context_;
    system::util::Logger logger_{"NrvnRobotClientDataModelHolder"};
    Source watched_ = nullptr;

    uint32_t pendingHealthStatus_ = 0;
    uint32_t pendingCtrlFlags_ = 0;
    std::shared_ptr<RobotDeviceStatusInfo> pendingDeviceStatus_;
    // Set apart from the value: an empty status that arrives clears the current one.
    bool actionStatusPending_ = false;
    boost::optional<core::ActionStatus> pendingActionStatus_;
    bool homeDockPending_ = false;
    boost::optional<core::HomeDesc> pendingHomeDockDesc_;
    std::vector<core::PoseEntry> pendingHomeDocks_;
    bool posePending_ = false;
    core::Pose pendingPose_;
    // Map kinds 0, 10, 30 and 40.
    PendingMapUpdates pendingExploreMap_{300};
    PendingMapUpdates pendingSweepMap_{300};
    PendingMapUpdates pendingHiddenMap_{300};
    PendingMapUpdates pendingLocalHiddenMap_{1};
    std::map<MapKind, features::location_provider::ImageFeaturesMap> pendingImageFeaturesMaps_;
    features::location_provider::PointsMap pendingUwbMap_;
    features::location_provider::RectangleAreaMap pendingRectangleAreaMap_;
    bool poisPending_ = false;
    core::PoseEntryMap pendingPois_;
    bool poisHeldLogged_ = false;
    std::shared_ptr<std::vector<core::Line>> pendingVirtualWalls_;
    std::shared_ptr<const std::vector<features::impact_sensor::ImpactSensorInfo>> pendingImpactSensorsInfo_;
    std::shared_ptr<IRobotData::ImpactSensorValues> pendingImpactSensorValues_;
    std::shared_ptr<const std::vector<IRobotData::SensorBriefInfo>> pendingSensorsBriefInfo_;
    features::motion_planner::Path pendingRemainingPath_;
    features::motion_planner::Path pendingRemainingMilestones_;
    features::system_resource::LaserScan pendingLaserScan_;
    core::Pose pendingLaserScanPose_;
    std::shared_ptr<std::vector<core::Line>> pendingVirtualTracks_;
    std::shared_ptr<const features::system_resource::BaseHealthInfo> pendingBaseHealthInfo_;
    PastPathBatches pendingPastPath_;
    Json::Value pendingRobotConfig_;

    // Last: destroyed first, which removes its connections.
    NrvnRobotDataSignalAgent agent_;
};

} // namespace vemo::kairon::pilot_deck
