// The system-resource feature: the robot as a machine (power and health,
// versions, device and IMU data, calibration, parameters, network, heartbeat,
// configuration, firmware, events, audit logs, user bus messages, camera
// images, lidar tweaking, sensor masks) and the robot's clock. Implemented per
// robot client; operations that talk to the robot block the calling thread
// until it answered, the clock operations never wait.
#pragma once

#include "core/camera_type.h"
#include "core/detail/feature_impl.h"
#include "core/imu_raw_adc_data.h"
#include "core/imu_tresh_test_data.h"
#include "core/lidar_auto_tweak.h"
#include "core/navcore_shutdown_param.h"
#include "core/sensor_mask.h"
#include "features/internal_event_message.h"
#include "features/location_provider/map.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/device_info.h"
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/network_mode.h"
#include "features/system_resource/network_status.h"
#include "features/system_resource/operation_audit_log.h"
#include "features/system_resource/power_status.h"
#include "features/system_resource/system_resource_command_args.h"
#include "message/depth_camera/depth_camera_frame.h"
#include "message/depth_camera/depth_camera_setting.h"

#include <boost/optional.hpp>

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vemo::features::detail {

class SystemResourceImpl : public core::detail::FeatureImpl {
public:
    ~SystemResourceImpl() override = default;

    // "vemo.features.system_resource", "System resource of robots", 0.0.0.
    std::string getId() override;
    std::string getDescription() override;
    core::FeatureVersion getVersion() override;

    virtual int32_t getBatteryPercentage() = 0;
    virtual bool getBatteryIsCharging() = 0;
    virtual bool getDcIsConnected() = 0;
    virtual system_resource::PowerStatus getPowerStatus() = 0;
    virtual void wakeUp() = 0;
    virtual void hibernate() = 0;
    // Whole degrees.
    virtual int32_t getBoardTemperature() = 0;
    virtual std::string getKdkVersion() = 0;
    virtual system_resource::LaserScan getLaserScan() = 0;
    virtual bool restartModule(system_resource::RestartMode mode) = 0;
    virtual bool setSystemParameter(const std::string& param, const std::string& value) = 0;
    virtual std::string getSystemParameter(const std::string& param) = 0;
    virtual bool shutdownNavcore(const core::NavcoreShutdownParam& param) = 0;
    virtual core::ImuTreshTestData getImuThreshTestData() = 0;
    virtual core::IMURawADCData getImuRawData() = 0;
    virtual system_resource::DeviceInfo getDeviceInfo() = 0;
    virtual void startCalibration(system_resource::CalibrationType type) = 0;
    virtual system_resource::BaseHealthInfo getRobotHealth() = 0;
    virtual void clearRobotHealth(int32_t errorId) = 0;
    // The options may carry a passphrase: they are sent, never logged.
    virtual bool configNetwork(system_resource::NetworkMode mode,
                               const std::map<std::string, std::string>& options) = 0;
    virtual system_resource::NetworkStatus getNetworkStatus() = 0;
    virtual uint32_t startHeartbeat(int32_t timeout) = 0;
    virtual void refreshHeartbeat(uint32_t token) = 0;
    virtual void stopHeartbeat(uint32_t token) = 0;
    virtual std::string getBinaryConfig() = 0;
    // JSON text of the robot configuration.
    virtual std::string getRobotConfig() = 0;
    virtual bool updateBinaryConfig(const Json::Value& config) = 0;
    virtual bool updateRobotConfig(const Json::Value& config) = 0;
    // A configuration file ({"base_user_cfg", "kairon_customized_cfg"}, UTF-8,
    // byte-order mark allowed) to the robot's configuration service; false for
    // any failure, the file's and the robot's alike.
    virtual bool updateCustomizedConfig(const std::string& path) = 0;
    // An empty image, or a file that cannot be read whole, throws
    // InvalidArgumentsException before anything is sent.
    virtual void startFwUpgrade(const std::vector<uint8_t>& image) = 0;
    virtual void startFwUpgradeFromFile(const std::string& path) = 0;
    // Any sensor data the robot reads by topic ("sensors/obstacle_map") and type
    // name ("vemo.message.obstacle_map"), sent as given.
    virtual void publishSensorData(const std::string& topic, const std::string& dataType, const Json::Value& data) = 0;
    virtual void publishObstacleMap(const location_provider::Map& map) = 0;
    // Flattened, thinned and sent when the camera's throttle lets the frame
    // through (at most one per 66 ms); dropped without a word otherwise. The
    // settings, when given with the first frame, are written into the robot
    // configuration. Calls must not overlap.
    virtual void publishDepthCameraScan(
        int32_t sensorId, const message::depth_camera::DepthCameraFrame& frame,
        boost::optional<std::map<int32_t, message::depth_camera::DepthCameraSetting>> settings) = 0;
    virtual void sendInternalEvent(const InternalEventMessage& event) = 0;
    virtual std::vector<system_resource::OperationAuditLog> getOperationAuditLogs() = 0;
    // The bus's result, its bytes in `responsePayload`.
    virtual int32_t sendAndRecvUserDefinedCbusMessage(const uint8_t* payload, std::size_t payloadSize,
                                                      std::vector<uint8_t>& responsePayload) = 0;
    virtual std::vector<uint8_t> getCameraImage(core::CameraType type) = 0;
    virtual float getDynamicObstacleDistance() = 0;
    virtual core::LidarAutoTweakRequestResult beginLidarAutoTweak() = 0;
    virtual core::LidarAutoTweakStatus getLidarAutoTweakStatus() = 0;
    virtual bool acceptLidarTweakResult() = 0;
    virtual void resetLidarTweakResult() = 0;
    virtual void cancelLidarTweak() = 0;
    // The masked sensors as {id, isAlways} entries.
    virtual std::vector<core::SensorMaskEntry> getDisabledSensorsMaskData() = 0;
    virtual bool setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& data) = 0;
    // The brief information of every sensor.
    virtual std::vector<core::SensorBriefInfo> getSensorsBriefInfo() = 0;
    // In the unit of the local monotonic clock (nanoseconds); any thread, never waits.
    virtual int64_t getRobotTime() = 0;
    virtual int64_t toRobotTime(int64_t localTime) = 0;
};

} // namespace vemo::features::detail
