// The device and system requests of the controller: versions and device
// information (also read while connecting), the configuration texts, loop
// closure, the home docks, battery and power, and clearing a health error.
// Any thread; the concrete controller owns it and answers these operations
// through it. Its values are complete here, for the controller's forwarders.
#pragma once

#include "controller/robot_request_sender.h"
#include "core/pose_entry.h"
#include "features/system_resource/device_info.h"
#include "host_api/controller/controller.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"

#include <string>

namespace vemo::robot_platforms::kairon::ctrl {

class DeviceRequests {
public:
    template <typename T>
    using Future = Controller::Future<T>;
    template <typename X>
    using RequestFuture = Controller::RequestFuture<X>;
    using PoseEntry = Controller::PoseEntry;
    using Metadata = Controller::Metadata;

    explicit DeviceRequests(const RobotRequestSender& requests) : requests_(requests) {}

    Future<robot_platforms::detail::objects::KaironKdkVersionInfo> getKdkVersion();
    Future<features::system_resource::DeviceInfo> getDeviceInfo();
    Future<std::string> getBinaryConfig();
    Future<std::string> getRobotFeaturesInfo();
    RequestFuture<bool> setLoopClosure(bool enable);
    Future<PoseEntry> registerHomeDock(const Metadata& metadata);
    Future<PoseEntry> addHomeDock(const PoseEntry& dock);
    RequestFuture<bool> editHomeDock(const PoseEntry& dock);
    // The robot knows a dock by its name.
    RequestFuture<bool> eraseHomeDock(const PoseEntry& dock);
    RequestFuture<bool> clearHomeDocks();
    // The TCP client has no word for the three battery values: their futures
    // are ready at once and fail as unsupported.
    Future<bool> getBatteryIsCharging();
    Future<bool> getDcIsConnected();
    Future<int> getBatteryPercentage();
    RequestFuture<void> clearRobotHealth(int errorId);

private:
    const RobotRequestSender& requests_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
