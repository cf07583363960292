// The system-resource feature over a robot client (TCP or REST): each robot
// operation is one request of the client, waited for on the calling thread,
// returning the robot's answer or throwing the SDK exception of its error. It
// also keeps the robot's clock (a worker thread of its own) and uploads
// customized configurations over HTTP. Calls may come from several threads at
// once; never call one on the client's completion thread (it is refused there).
#pragma once

#include "features/detail/system_resource_impl.h"
#include "robot_platforms/detail/customized_config_upload.h"
#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/detail/kairon_depth_scan_publisher.h"
#include "robot_platforms/detail/kairon_robot_clock.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "system/util/i_time_provider.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <cstdint>

namespace vemo::robot_platforms::detail {

namespace objects {
struct SystemResourceInfo;
}

// What tests and the platforms may change; the defaults are the robot's.
struct KaironSystemResourceSettings {
    std::chrono::milliseconds callTimeout{30000};
    uint16_t configServicePort = customizedConfigPort;
    // The local clock of the robot-time estimate and the depth-scan throttle;
    // none: the process's monotonic clock.
    boost::shared_ptr<system::util::ITimeProvider> timeProvider;
    RobotClockTiming clock;
};

// What a platform's settings give its system resource feature: the call time-out.
template <typename PlatformSettings>
KaironSystemResourceSettings systemResourceSettingsOf(const PlatformSettings& platform)
{
    KaironSystemResourceSettings resource;
    resource.callTimeout = platform.callTimeout;
    return resource;
}

class KaironSystemResourceImpl : public features::detail::SystemResourceImpl {
public:
    // Nothing is sent; the clock worker starts (std::system_error when it cannot).
    explicit KaironSystemResourceImpl(boost::shared_ptr<KaironAsyncClient> client,
                                      KaironSystemResourceSettings settings = {});
    // Stops the clock worker before anything else goes.
    ~KaironSystemResourceImpl() override;

    // The platform calls it once the client is connected: the robot's clock is
    // measured at once. True.
    bool start() override;
    // Stops the clock worker (the platform's disconnect); the robot time keeps
    // its last offset. True.
    bool stop() override;

    int32_t getBatteryPercentage() override;
    bool getBatteryIsCharging() override;
    bool getDcIsConnected() override;
    // A robot without the power-status command gets one built from the
    // summary: docking status, sleep mode and power stage unknown.
    features::system_resource::PowerStatus getPowerStatus() override;
    void wakeUp() override;
    void hibernate() override;
    int32_t getBoardTemperature() override;
    std::string getKdkVersion() override;
    features::system_resource::LaserScan getLaserScan() override;
    bool restartModule(features::system_resource::RestartMode mode) override;
    bool setSystemParameter(const std::string& param, const std::string& value) override;
    std::string getSystemParameter(const std::string& param) override;
    bool shutdownNavcore(const core::NavcoreShutdownParam& param) override;
    core::ImuTreshTestData getImuThreshTestData() override;
    core::IMURawADCData getImuRawData() override;
    features::system_resource::DeviceInfo getDeviceInfo() override;
    void startCalibration(features::system_resource::CalibrationType type) override;
    features::system_resource::BaseHealthInfo getRobotHealth() override;
    void clearRobotHealth(int32_t errorId) override;
    bool configNetwork(features::system_resource::NetworkMode mode,
                       const std::map<std::string, std::string>& options) override;
    features::system_resource::NetworkStatus getNetworkStatus() override;
    uint32_t startHeartbeat(int32_t timeout) override;
    void refreshHeartbeat(uint32_t token) override;
    void stopHeartbeat(uint32_t token) override;
    std::string getBinaryConfig() override;
    std::string getRobotConfig() override;
    bool updateBinaryConfig(const Json::Value& config) override;
    bool updateRobotConfig(const Json::Value& config) override;
    // To the client's host, never redirected; never throws.
    bool updateCustomizedConfig(const std::string& path) override;
    void startFwUpgrade(const std::vector<uint8_t>& image) override;
    // Sends through startFwUpgrade, so a derived feature's own is used.
    void startFwUpgradeFromFile(const std::string& path) override;
    void publishSensorData(const std::string& topic, const std::string& dataType, const Json::Value& data) override;
    void publishObstacleMap(const features::location_provider::Map& map) override;
    void publishDepthCameraScan(int32_t sensorId, const message::depth_camera::DepthCameraFrame& frame,
                                boost::optional<DepthCameraSettings> settings) override;
    void sendInternalEvent(const features::InternalEventMessage& event) override;
    std::vector<features::system_resource::OperationAuditLog> getOperationAuditLogs() override;
    // A null payload or a size of 0 throws InvalidArgumentsException, an empty
    // answer OperationFailException (`responsePayload` then empty).
    int32_t sendAndRecvUserDefinedCbusMessage(const uint8_t* payload, std::size_t payloadSize,
                                              std::vector<uint8_t>& responsePayload) override;
    std::vector<uint8_t> getCameraImage(core::CameraType type) override;
    float getDynamicObstacleDistance() override;
    core::LidarAutoTweakRequestResult beginLidarAutoTweak() override;
    core::LidarAutoTweakStatus getLidarAutoTweakStatus() override;
    bool acceptLidarTweakResult() override;
    void resetLidarTweakResult() override;
    void cancelLidarTweak() override;
    std::vector<core::SensorMaskEntry> getDisabledSensorsMaskData() override;
    bool setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& data) override;
    std::vector<core::SensorBriefInfo> getSensorsBriefInfo() override;
    int64_t getRobotTime() override;
    int64_t toRobotTime(int64_t localTime) override;

    // Whether the robot time holds a measured offset (until then it is the local time).
    bool isRobotTimeValid() const;
    void stopClockSync();

protected:
    const boost::shared_ptr<KaironAsyncClient>& client() const { return client_; }
    // Runs one bound client operation, its completion left open, and waits.
    template <typename T, typename Request>
    T invoke(Request request)
    {
        return invokeSync<T>(request, static_cast<int>(settings_.callTimeout.count()));
    }

private:
    objects::SystemResourceInfo requestSystemResource();

    boost::shared_ptr<KaironAsyncClient> client_;
    const KaironSystemResourceSettings settings_;
    const boost::shared_ptr<system::util::ITimeProvider> time_;
    KaironDepthScanPublisher depthScans_;
    KaironRobotClock clock_;
};

} // namespace vemo::robot_platforms::detail
