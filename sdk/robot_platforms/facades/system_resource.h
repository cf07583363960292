// The public facade of the system-resource feature: every call forwards to the
// feature implementation and blocks the calling thread as it does (the robot
// clock's reads never wait); its SDK exceptions pass through unchanged.
#pragma once

#include "core/feature.h"
#include "features/detail/system_resource_impl.h"
#include "robot_platforms/detail/typed_impl.h"

#include <utility>

namespace vemo::features {

// Each forwarding method goes through impl(), so the kind of the handle is tested on every call
// and not once at construction. The methods are const because the handle itself stays unchanged,
// although several of them change the state of the robot.
class SystemResource : public core::Feature {
public:
    // Leaves an empty handle that can be held and assigned over; the first forwarded call on it
    // throws from impl().
    SystemResource() = default;
    // Stored without any test; each call tests the kind.
    explicit SystemResource(boost::shared_ptr<core::detail::FeatureImpl> impl) : Feature(std::move(impl)) {}

    int32_t getBatteryPercentage() const { return impl()->getBatteryPercentage(); }
    bool getBatteryIsCharging() const { return impl()->getBatteryIsCharging(); }
    bool getDcIsConnected() const { return impl()->getDcIsConnected(); }
    system_resource::PowerStatus getPowerStatus() const { return impl()->getPowerStatus(); }
    void wakeUp() const { impl()->wakeUp(); }
    void hibernate() const { impl()->hibernate(); }
    int32_t getBoardTemperature() const { return impl()->getBoardTemperature(); }
    std::string getKdkVersion() const { return impl()->getKdkVersion(); }
    system_resource::LaserScan getLaserScan() const { return impl()->getLaserScan(); }
    // The verdict of the implementation is returned as it is: a false does not become an exception
    // here, so the caller has to look at it.
    bool restartModule(system_resource::RestartMode mode) const { return impl()->restartModule(mode); }
    bool setSystemParameter(const std::string& param, const std::string& value) const
    {
        return impl()->setSystemParameter(param, value);
    }
    std::string getSystemParameter(const std::string& param) const { return impl()->getSystemParameter(param); }
    bool updateBinaryConfig(const Json::Value& config) const { return impl()->updateBinaryConfig(config); }
    bool updateCustomizedConfig(const std::string& path) const { return impl()->updateCustomizedConfig(path); }
    bool shutdownNavcore(const core::NavcoreShutdownParam& param) const { return impl()->shutdownNavcore(param); }
    core::ImuTreshTestData getImuThreshTestData() const { return impl()->getImuThreshTestData(); }
    core::IMURawADCData getImuRawData() const { return impl()->getImuRawData(); }
    system_resource::DeviceInfo getDeviceInfo() const { return impl()->getDeviceInfo(); }
    // The options may carry a passphrase: sent, never logged.
    bool configNetwork(system_resource::NetworkMode mode,
                       const std::map<std::string, std::string>& options) const
    {
        return impl()->configNetwork(mode, options);
    }
    system_resource::NetworkStatus getNetworkStatus() const { return impl()->getNetworkStatus(); }
    system_resource::BaseHealthInfo getRobotHealth() const { return impl()->getRobotHealth(); }
    void clearRobotHealth(int32_t errorId) const { impl()->clearRobotHealth(errorId); }
    // The returned token is what refreshHeartbeat() and stopHeartbeat() take. The facade stores
    // none, so the caller has to keep it for as long as the heartbeat runs.
    uint32_t startHeartbeat(int32_t timeout) const { return impl()->startHeartbeat(timeout); }
    void refreshHeartbeat(uint32_t token) const { impl()->refreshHeartbeat(token); }
    void stopHeartbeat(uint32_t token) const { impl()->stopHeartbeat(token); }
    void startFwUpgradeFromFile(const std::string& path) const { impl()->startFwUpgradeFromFile(path); }
    // The image goes on by reference without a copy made here, so no other thread may change the
    // vector until the call returns.
    void startFwUpgrade(const std::vector<uint8_t>& image) const { impl()->startFwUpgrade(image); }
    // Sensor data the caller supplies, published to the robot.
    void publishDepthCameraScan(
        int32_t sensorId, const message::depth_camera::DepthCameraFrame& frame,
        boost::optional<std::map<int32_t, message::depth_camera::DepthCameraSetting>> settings) const
    {
        // settings was taken by value, so it can be moved on without copying the map; an empty
        // optional stays distinct from an optional that holds an empty map.
        impl()->publishDepthCameraScan(sensorId, frame, std::move(settings));
    }
    void publishObstacleMap(const location_provider::Map& map) const { impl()->publishObstacleMap(map); }
    void publishSensorData(const std::string& topic, const std::string& dataType, const Json::Value& data) const
    {
        impl()->publishSensorData(topic, dataType, data);
    }
    std::vector<system_resource::OperationAuditLog> getOperationAuditLogs() const
    {
        return impl()->getOperationAuditLogs();
    }
    // payload and payloadSize travel on as a pair: at least that many bytes must stay readable
    // until the call returns. The answer has two parts, the bytes in responsePayload and the
    // returned number, which is handed back unchanged.
    int32_t sendAndRecvUserDefinedCbusMessage(const uint8_t* payload, std::size_t payloadSize,
                                              std::vector<uint8_t>& responsePayload) const
    {
        return impl()->sendAndRecvUserDefinedCbusMessage(payload, payloadSize, responsePayload);
    }
    core::LidarAutoTweakRequestResult beginLidarAutoTweak() const { return impl()->beginLidarAutoTweak(); }
    core::LidarAutoTweakStatus getLidarAutoTweakStatus() const { return impl()->getLidarAutoTweakStatus(); }
    bool acceptLidarTweakResult() const { return impl()->acceptLidarTweakResult(); }
    void resetLidarTweakResult() const { impl()->resetLidarTweakResult(); }
    void cancelLidarTweak() const { impl()->cancelLidarTweak(); }
    int64_t getRobotTime() const { return impl()->getRobotTime(); }
    // Local and robot time are both plain int64_t, so the compiler cannot tell when one is used in
    // place of the other.
    int64_t toRobotTime(int64_t localTime) const { return impl()->toRobotTime(localTime); }
    std::vector<uint8_t> getCameraImage(core::CameraType type) const { return impl()->getCameraImage(type); }
    float getDynamicObstacleDistance() const { return impl()->getDynamicObstacleDistance(); }

private:
    // A share held for the length of the call; InvalidArgumentsException for an
    // empty handle or one over another kind of feature.
    boost::shared_ptr<detail::SystemResourceImpl> impl() const
    {
        // typedImpl does both the test and the conversion. In the forwarding methods the result is
        // a temporary that is released only after the implementation returned.
        return robot_platforms::detail::typedImpl<detail::SystemResourceImpl>(*this);
    }
};

} // namespace vemo::features
