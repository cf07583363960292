// The robot's system settings and tools: calibration and lidar tweaking,
// system parameters and configuration, sensor masks, camera images, the
// operation audit log and the statistics. Any thread; the concrete controller
// owns it and answers these operations through it.
#pragma once

#include "controller/robot_request_sender.h"
#include "core/lidar_auto_tweak.h"
#include "features/system_resource/kairon_private_config.h"
#include "features/system_resource/lidar_extrinsic_calibration_data.h"
#include "features/system_resource/operation_audit_log.h"
#include "host_api/controller/controller.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

class SystemOperations {
public:
    template <typename T>
    using Future = Controller::Future<T>;
    template <typename X>
    using RequestFuture = Controller::RequestFuture<X>;

    // requestWait: how long getStatistics waits for the robot.
    SystemOperations(const RobotRequestSender& requests, std::chrono::milliseconds requestWait)
        : requests_(requests), requestWait_(requestWait)
    {
    }

    Future<std::vector<uint8_t>> getCameraImage(core::CameraType camera);
    RequestFuture<void> startCalibration(features::system_resource::CalibrationType type);
    Future<bool> setSystemParameter(const std::string& param, const std::string& value);
    Future<std::string> getSystemParameter(const std::string& param);
    Future<core::LidarAutoTweakRequestResult> beginLidarAutoTweak();
    Future<core::LidarAutoTweakStatus> getLidarAutoTweakStatus();
    Future<bool> acceptLidarTweakResult();
    RequestFuture<void> resetLidarTweakResult();
    RequestFuture<void> cancelLidarTweak();
    RequestFuture<void> lidarExtrinsicCalibrationStart();
    Future<features::system_resource::LidarExtrinsicCalibrationData> lidarExtrinsicCalibrationDone();
    Future<bool> updateRobotConfig(const Json::Value& config);
    Future<bool> setPrivateConfig(const features::system_resource::KaironPrivateConfig& config);
    Future<features::system_resource::KaironPrivateConfig> getPrivateConfig(
        features::system_resource::PrivateConfigType type);
    Future<bool> setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& data);
    Future<std::vector<features::system_resource::OperationAuditLog>> getOperationAuditLogs();
    // Waits for the robot's number: 0 when not running; throws
    // ConnectionTimeOutException after requestWait, or what the robot failed with.
    double getStatistics();

private:
    const RobotRequestSender& requests_;
    const std::chrono::milliseconds requestWait_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
