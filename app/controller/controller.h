// The robot controller as the robot manager, the connect thread, the client data
// model and the status machinery see it: connection, health word, device
// information and the robot requests the connection needs. Any thread unless an
// operation says otherwise; futures complete on the robot client's IO thread.
#pragma once

#include "controller/controller_device_info.h"
#include "controller/controller_options.h"
#include "controller/i_robot_controller.h"
#include "features/system_resource/device_info.h"
#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/future.hpp>

#include <cstdint>
#include <memory>
#include <string>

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
    };

    // Health bits, ORed into the word; a successful connect replaces it by 0.
    static constexpr uint32_t HealthStatusDisconnected = 0x80000008;
    static constexpr uint32_t HealthStatusFailure = 0x80000004;
    static constexpr uint32_t HealthStatusUnknownError = 0x80000001;

    // Unconnected; the robot's address comes with asyncConnect.
    static std::shared_ptr<Controller> create(ControllerOptions options = {});

    // Valid for the controller's whole life.
    virtual pilot_deck::NrvnRobotControllerSignalAgent* getSignalAgent() = 0;
    // Marks the controller initialised, which lets the work thread start its loop.
    virtual void setPollIntervals() = 0;
    // Ends a running connection first. The connect thread waits on the future.
    virtual boost::shared_future<AsyncConnectResult> asyncConnect(const char* host, int port) = 0;
    // Returns when the work thread has ended. Not from the work thread itself.
    virtual void disconnect() = 0;
    virtual uint32_t getHealthStatus() const = 0;
    // Replaces the word by bits, or ORs them in; a change emits signalHealthStatusChanged.
    virtual void setHealthStatus(uint32_t bits, bool replace) = 0;
    virtual void clearHealthStatus(uint32_t bits) = 0;
    virtual std::string getSdkVersionString() const = 0;
    // Empty futures while not running.
    virtual boost::shared_future<robot_platforms::detail::objects::KaironKdkVersionInfo> getKdkVersion() = 0;
    virtual boost::shared_future<features::system_resource::DeviceInfo> getDeviceInfo() = 0;
    // What the last connect stored.
    virtual void getCachedDeviceInfo(ControllerDeviceInfo& info) = 0;
    // The current connection's client; empty before connect and after cleanup.
    virtual boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> getPlatformClient() = 0;
};

} // namespace vemo::robot_platforms::kairon::ctrl
