// Receives the data signals of the watched robot controller and stores each new
// value into the pending side of the holder. The connections are direct: every
// handler runs on the emitting controller thread (status, work or IO thread)
// and touches nothing but the holder's pending items under the holder mutex.
// Each connection carries its controller's agent, so the holder can drop the
// values of any controller other than the watched one.
#pragma once

#include "host_api/controller/nrvn_robot_controller_signal_agent.h"

#include <QMetaObject>
#include <QObject>

#include <map>
#include <mutex>
#include <vector>

namespace vemo::kairon::pilot_deck {

class NrvnRobotClientDataModelHolder;

class NrvnRobotDataSignalAgent : public QObject {
    Q_OBJECT
public:
    using Source = const NrvnRobotControllerSignalAgent*;
    using MapKind = features::location_provider::MapKind;

    explicit NrvnRobotDataSignalAgent(NrvnRobotClientDataModelHolder* holder) : holder_(holder) {}
    ~NrvnRobotDataSignalAgent() override;

    // Any thread; connecting one source twice is one set of connections.
    void connectSource(NrvnRobotControllerSignalAgent* source);
    // Returns when no new call of source's signals reaches the holder.
    void disconnectSource(Source source);

    // The handlers, one per data signal in signal order; source is the agent that emitted it.
    void onHealthStatusChanged(Source source, uint32_t oldBits, uint32_t newBits);
    void onCtrlFlagsChanged(Source source, uint32_t oldFlags, uint32_t newFlags);
    void onRobotDeviceStatusChanged(Source source, const std::shared_ptr<RobotDeviceStatusInfo>& status);
    void onCurrentActionStatusChanged(Source source, const boost::optional<core::ActionStatus>& status);
    void onHomeDockDescChanged(Source source, const boost::optional<core::HomeDesc>& oldDesc,
                               const boost::optional<core::HomeDesc>& newDesc);
    void onHomeDocksChanged(Source source, const std::vector<core::PoseEntry>& oldDocks,
                            const std::vector<core::PoseEntry>& newDocks);
    void onRobotPoseChanged(Source source, const core::Pose& oldPose, const core::Pose& newPose);
    void onMapUpdated(Source source, features::location_provider::MapType type, MapKind kind,
                      const features::location_provider::Map& map, bool partial);
    void onClearMap(Source source, MapKind kind);
    void onVirtualWallChanged(Source source, const std::shared_ptr<std::vector<core::Line>>& walls);
    void onImpactSensorsInfoChanged(
        Source source, const std::shared_ptr<const std::vector<features::impact_sensor::ImpactSensorInfo>>& info);
    void onImpactSensorsValuesChanged(
        Source source, const std::shared_ptr<std::map<int32_t, features::impact_sensor::ImpactSensorValue>>& values);
    void onSensorsBriefInfoChanged(Source source,
                                   const std::shared_ptr<const std::vector<core::SensorBriefInfo>>& info);
    void onPathMilestonesChanged(Source source, const features::motion_planner::Path& path,
                                 const features::motion_planner::Path& milestones);
    void onPastPathChanged(Source source, int index, const features::motion_planner::Path& path);
    void onLaserScanChanged(Source source, const features::system_resource::LaserScan& scan, const core::Pose& pose);
    void onVirtualTrackChanged(Source source, const std::shared_ptr<std::vector<core::Line>>& tracks);
    void onBaseHealthInfoChanged(Source source,
                                 const std::shared_ptr<const features::system_resource::BaseHealthInfo>& health);
    void onRobotConfigChanged(Source source, const Json::Value& config);
    void onPOIsUpdated(Source source, const core::PoseEntryMap& pois);

private:
    NrvnRobotClientDataModelHolder* const holder_;
    std::mutex connectionsMutex_;
    std::map<Source, std::vector<QMetaObject::Connection>> connections_;
};

} // namespace vemo::kairon::pilot_deck
