// A robot controller for tests of the robot manager and its users: each
// connect attempt is answered from the script its factory hands out, a lost
// connection is announced with loseConnection, and calls are counted. Any
// thread; the disconnection signal is emitted on the thread that ends the
// connection.
#pragma once

#include "controller/controller.h"
#include "controller/nrvn_robot_controller_signal_agent.h"

#include <boost/thread/future.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace vemo::kairon::pilot_deck::test {

// How one connect attempt ends.
struct ConnectScript {
    int code = 0;  // 0: connected
    std::string message;
    std::string robotId = "SN-1";
    // Unanswered until answerHeld, or until the controller is disconnected.
    bool hold = false;
};

class FakeController : public robot_platforms::kairon::ctrl::Controller {
public:
    // Gives the script of each attempt, from the attempt's address and port.
    using Attempts = std::function<ConnectScript(const std::string& address, int port)>;
    // Runs at the start of every disconnect; may block it.
    using DisconnectHook = std::function<void()>;

    FakeController(Attempts attempts, DisconnectHook onDisconnect);

    // The connection ends as if the robot went away.
    void loseConnection();
    // Answers a held attempt with its script.
    void answerHeld();
    // What getPlatformClient hands out; none by default.
    void setPlatformClient(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client);
    int disconnectCount() const;
    int pollIntervalsCount() const;

    bool isConnected() const override;
    IRobotDiagnosisProxy& getDiagnosisProxy() override { return proxy_; }
    NrvnRobotControllerSignalAgent* getSignalAgent() override { return &agent_; }
    void setPollIntervals() override;
    boost::shared_future<AsyncConnectResult> asyncConnect(const char* host, int port) override;
    void disconnect() override;
    uint32_t getHealthStatus() const override { return 0; }
    void setHealthStatus(uint32_t, bool) override {}
    void clearHealthStatus(uint32_t) override {}
    std::string getSdkVersionString() const override { return {}; }
    boost::shared_future<robot_platforms::detail::objects::KaironKdkVersionInfo> getKdkVersion() override
    {
        return {};
    }
    boost::shared_future<features::system_resource::DeviceInfo> getDeviceInfo() override { return {}; }
    void getCachedDeviceInfo(robot_platforms::kairon::ctrl::ControllerDeviceInfo& info) override;
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> getPlatformClient() override;

private:
    struct Proxy : IRobotDiagnosisProxy {};

    // Emits the disconnection when a connection was up; under no lock.
    void endConnection();

    const Attempts attempts_;
    const DisconnectHook onDisconnect_;
    Proxy proxy_;
    NrvnRobotControllerSignalAgent agent_;

    mutable std::mutex mutex_;
    bool connected_ = false;
    std::string host_;
    int port_ = 0;
    std::string robotId_;
    ConnectScript held_;
    std::unique_ptr<boost::promise<AsyncConnectResult>> pending_;
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client_;
    int disconnects_ = 0;
    int pollIntervals_ = 0;
};

} // namespace vemo::kairon::pilot_deck::test
