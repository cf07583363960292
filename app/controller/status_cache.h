// The controller's picture of the robot: the state its polled replies bring
// (pose, controller flags, configuration documents, impact-sensor descriptions,
// device status, home docks, the robot track's index) and the result handler
// of each polled item, which decides whether a reply is a change worth
// announcing and emits the controller's signal for it.
// Threads: the handlers run on the robot client's IO thread, one reply at a
// time; the configuration documents are stored by the work thread while
// connecting; the readers run on any thread. Each value has its own lock, and
// no signal is emitted under one.
#pragma once

#include "host_api/controller/nrvn_robot_controller_signal_agent.h"
#include "controller/poll_intervals.h"
#include "controller/update_info_table.h"
#include "host_api/controller/robot_device_status_info.h"
#include "core/home_desc.h"
#include "core/line.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/location_provider/map.h"
#include "features/motion_planner/path.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/power_status.h"
#include "robot_platforms/detail/objects/system_resource_info.h"

#include <boost/optional.hpp>
#include <json/value.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

class StatusCache {
public:
    using Pose = core::Pose;
    using PoseEntry = core::PoseEntry;
    using PoseEntryMap = std::map<std::string, core::PoseEntry>;
    using ImpactSensors = std::vector<features::impact_sensor::ImpactSensorInfo>;
    using ImpactSensorValues = std::map<int32_t, features::impact_sensor::ImpactSensorValue>;

    // The mapping flag's handler sets the "map" interval; the map handlers
    // switch off the items of a robot without their map, and the device status
    // looks whether the robot has the power-status request.
    StatusCache(::vemo::kairon::pilot_deck::NrvnRobotControllerSignalAgent& agent, PollIntervals& intervals,
                const UpdateInfoTable& table);

    uint32_t getCtrlFlags() const;
    void getCachedBinaryConfig(Json::Value& config) const;
    void getCachedRobotConfig(Json::Value& config) const;
    void getCachedRobotFeaturesInfo(Json::Value& info) const;
    // Empty before the first impact-sensor reply and after a drop.
    void getCachedImpactSensorsInfo(ImpactSensors& sensors) const;
    // A connection that ends forgets its robot's sensors, so the next one
    // shows none until its own first reply.
    void dropImpactSensorsInfo();
    void getCachedPose(Pose& pose) const;
    Pose pose() const;
    void setRegionSweepMark();
    // The last point of the robot track known so far; -1 before the first reply.
    int32_t robotTrackIndex() const { return robotTrackIndex_; }

    // Work thread, while connecting: the documents as read (null when not read).
    void setBinaryConfig(const Json::Value& config);
    void setRobotFeaturesInfo(const Json::Value& info);

    // The result handlers.
    void handleRobotPose(const Pose& pose);
    void handleRobotConfig(const std::string& text);
    void handleHomePose(const boost::optional<Pose>& pose);
    void handleCtrlFlag(bool value, uint32_t flag);
    void handleRobotTrack(const features::motion_planner::Path& path);
    void handleLaserScan(const features::system_resource::LaserScan& scan);
    void handleImpactSensorsInfo(const ImpactSensors& sensors);
    void handleImpactSensorValues(const ImpactSensorValues& values);
    void handleSensorsBriefInfo(const std::vector<core::SensorBriefInfo>& info);
    void handleBaseHealthInfo(const features::system_resource::BaseHealthInfo& health);
    void handleVirtualWalls(const std::vector<core::Line>& lines);
    void handleVirtualTracks(const std::vector<core::Line>& lines);
    void handleMap(const features::location_provider::Map& map, features::location_provider::MapKind kind,
                   bool partial);
    void handlePowerStatus(const features::system_resource::PowerStatus& status);
    void handleSystemResource(const robot_platforms::detail::objects::SystemResourceInfo& info);
    void handleLocalizationQuality(const int& quality);
    void handlePois(const PoseEntryMap& pois);
    void handleHomeDocks(const std::vector<PoseEntry>& docks);

private:
    // Runs `write` on the device status under its lock; it returns the parts it
    // filled (1 power, 2 system resource, 4 localisation). Once all three arrived
    // the record is announced, and never written again.
    template <typename Write>
    void updateDeviceStatus(Write&& write);

    ::vemo::kairon::pilot_deck::NrvnRobotControllerSignalAgent& signals_;
    PollIntervals& intervals_;
    const UpdateInfoTable& table_;

    mutable std::recursive_mutex poseMutex_;
    Pose pose_;
    mutable std::recursive_mutex ctrlFlagsMutex_;
    uint32_t ctrlFlags_ = 0;
    mutable std::recursive_mutex robotConfigMutex_;
    Json::Value robotConfig_;
    mutable std::recursive_mutex binaryConfigMutex_;
    Json::Value binaryConfig_;
    mutable std::recursive_mutex featuresMutex_;
    Json::Value robotFeaturesInfo_;
    mutable std::recursive_mutex impactSensorsMutex_;
    std::shared_ptr<const ImpactSensors> impactSensors_;
    mutable std::recursive_mutex deviceStatusMutex_;
    std::shared_ptr<::vemo::kairon::pilot_deck::RobotDeviceStatusInfo> deviceStatus_ =
        std::make_shared<::vemo::kairon::pilot_deck::RobotDeviceStatusInfo>();
    uint32_t deviceStatusParts_ = 0;
    // Touched only by their handlers, one reply at a time on the IO thread.
    boost::optional<core::HomeDesc> homeDockDesc_;
    std::vector<PoseEntry> homeDocks_;
    std::atomic<int32_t> robotTrackIndex_{-1};
    std::atomic<bool> regionSweepMark_{false};
};

} // namespace vemo::robot_platforms::kairon::ctrl
