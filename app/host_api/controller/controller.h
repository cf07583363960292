// The robot controller as the robot manager, the connect thread, the client data
// model and the status machinery see it: connection, health word, device
// information, and the device, system and status requests beside the robot
// operations of IRobotController. Any thread unless an operation says
// otherwise; futures complete on the robot client's IO thread.
#pragma once

#include "host_api/controller/controller_device_info.h"
#include "host_api/controller/controller_options.h"
#include "host_api/controller/i_robot_controller.h"
#include "host_api/controller/robot_answering_agent.h"
#include "robot_platforms/connection_failure.h"
#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/future.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
class NrvnRobotControllerSignalAgent;
}

namespace vemo::robot_platforms::kairon::ctrl {

class Controller : public pilot_deck::IRobotController, public std::enable_shared_from_this<Controller> {
public:
    // The outcome of one connect attempt.
    struct AsyncConnectResult {
        // 0 connected and initialised; 1 the connection failed or an exception
        // ended the attempt; 2 the impact-sensor information did not arrive.
        int32_t code = 1;
        std::string message;  // empty on success
        // Of a failure: what went wrong with the connection, for the operator's sentence.
        ConnectionFailure failure = ConnectionFailure::unknown;
    };

    // Bits of the controller-flag word.
    enum CtrlFlagEnum : uint32_t { mapping = 1, localization = 2, uwbmapping = 4, loopclosure = 8 };

    // Health bits, ORed into the word; a successful connect replaces it by 0.
    static constexpr uint32_t HealthStatusDisconnected = 0x80000008;
    static constexpr uint32_t HealthStatusFailure = 0x80000004;
    static constexpr uint32_t HealthStatusUnknownError = 0x80000001;

    // Unconnected; the robot's address comes with asyncConnect.
    static std::shared_ptr<Controller> create(ControllerOptions options = {});

    // Valid for the controller's whole life.
    virtual pilot_deck::NrvnRobotControllerSignalAgent* getSignalAgent() = 0;
    // Whether the robot answers its polls; valid for the controller's whole
    // life. Not virtual: the operations keep their places for callers built
    // against them.
    pilot_deck::RobotAnsweringAgent* getAnsweringAgent() { return &answering_; }
    // The concrete controller always is.
    virtual bool isAvailable() const = 0;
    // Marks the controller initialised, which lets the work thread start its loop.
    virtual void setPollIntervals() = 0;
    // The same as disconnect.
    virtual void close() = 0;
    // Ends a running connection first. The connect thread waits on the future.
    virtual boost::shared_future<AsyncConnectResult> asyncConnect(const char* host, int port) = 0;
    // Returns when the work thread has ended. Not from the work thread itself.
    virtual void disconnect() = 0;
    virtual uint32_t getHealthStatus() const = 0;
    // Replaces the word by bits, or ORs them in; a change emits signalHealthStatusChanged.
    virtual void setHealthStatus(uint32_t bits, bool replace) = 0;
    virtual void clearHealthStatus(uint32_t bits) = 0;
    virtual bool isLoopClosureSupported() const = 0;
    virtual std::string getSdkVersionString() const = 0;

    // Device and system requests.
    virtual Future<robot_platforms::detail::objects::KaironKdkVersionInfo> getKdkVersion() = 0;
    virtual Future<features::system_resource::DeviceInfo> getDeviceInfo() = 0;
    // JSON texts.
    virtual Future<std::string> getBinaryConfig() = 0;
    virtual Future<std::string> getRobotFeaturesInfo() = 0;
    virtual Future<features::system_resource::LaserScan> getLaserScan() = 0;
    virtual Future<std::vector<features::impact_sensor::ImpactSensorInfo>> getImpactSensors() = 0;
    // By sensor id.
    virtual Future<std::map<int32_t, features::impact_sensor::ImpactSensorValue>> getImpactSensorValues() = 0;
    virtual RequestFuture<bool> setLoopClosure(bool enable) = 0;
    virtual Future<std::vector<PoseEntry>> getHomeDocks() = 0;
    // The dock in front of the robot; the future holds the dock as registered.
    virtual Future<PoseEntry> registerHomeDock(const Metadata& metadata) = 0;
    virtual Future<PoseEntry> addHomeDock(const PoseEntry& dock) = 0;
    virtual RequestFuture<bool> editHomeDock(const PoseEntry& dock) = 0;
    // The robot knows the dock by its name.
    virtual RequestFuture<bool> eraseHomeDock(const PoseEntry& dock) = 0;
    virtual RequestFuture<bool> clearHomeDocks() = 0;
    virtual Future<bool> getMapUpdate(MapKind kind) = 0;
    virtual Future<bool> getMapLocalization() = 0;
    virtual Future<bool> getLoopClosure() = 0;
    // CtrlFlagEnum bits as last polled.
    virtual uint32_t getCtrlFlags() const = 0;
    virtual void setUwbMapPolling(bool enable) = 0;
    virtual Future<robot_platforms::detail::objects::SystemResourceInfo> getSystemResource() = 0;
    virtual Future<features::system_resource::PowerStatus> getPowerStatus() = 0;
    // The TCP robot has no word for these three: they fail at once with
    // UnsupportedCommandException.
    virtual Future<bool> getBatteryIsCharging() = 0;
    virtual Future<bool> getDcIsConnected() = 0;
    virtual Future<int> getBatteryPercentage() = 0;
    virtual Future<features::system_resource::BaseHealthInfo> getRobotHealth() = 0;
    virtual Future<int> getLocalizationQuality() = 0;
    // errorId: one health error of the robot health information.
    virtual RequestFuture<void> clearRobotHealth(int errorId) = 0;

    // Copies of what the controller caches; null, empty or zero before the first answer.
    // Read while connecting.
    virtual void getCachedBinaryConfig(Json::Value& config) const = 0;
    virtual void getCachedRobotConfig(Json::Value& config) const = 0;
    // Read while connecting.
    virtual void getCachedRobotFeaturesInfo(Json::Value& info) const = 0;
    // What the last connect stored.
    virtual void getCachedDeviceInfo(ControllerDeviceInfo& info) = 0;
    virtual void getCachedImpactSensorsInfo(std::vector<features::impact_sensor::ImpactSensorInfo>& sensors) const = 0;
    virtual void getCachedPose(Pose& pose) const = 0;

    // While paused the status thread polls nothing and leaves the diagnosis proxy alone.
    virtual void pauseStatusUpdate() = 0;
    virtual void resumeStatusUpdate() = 0;
    virtual bool isStatusUpdatePaused() const = 0;
    // The current connection's client; empty before connect and after cleanup.
    virtual boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> getPlatformClient() = 0;

private:
    pilot_deck::RobotAnsweringAgent answering_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
