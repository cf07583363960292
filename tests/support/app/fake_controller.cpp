/*
 * Plays the robot's side of a connection from scripts. asyncConnect leaves a promise in pending_,
 * which is answered at once, by answerHeld or by disconnect. disconnect and loseConnection both
 * finish in endConnection, which announces the end of a connection that was up. The script
 * function, the disconnect hook and the signal all run with mutex_ released, so they may call back
 * into the controller.
 */
#include "support/app/fake_controller.h"

#include <QString>

#include <stdexcept>
#include <utility>

namespace vemo::kairon::pilot_deck::test {

using robot_platforms::kairon::ctrl::ControllerDeviceInfo;

FakeController::FakeController(Attempts attempts, DisconnectHook onDisconnect)
    : attempts_(std::move(attempts)), onDisconnect_(std::move(onDisconnect))
{
}

boost::shared_future<FakeController::AsyncConnectResult> FakeController::asyncConnect(const char* host, int port)
{
    const ConnectScript script = attempts_ ? attempts_(host, port) : ConnectScript{1, "no script"};
    std::lock_guard<std::mutex> lock(mutex_);
    host_ = host;
    port_ = port;
    // Starting an attempt while another is held destroys the earlier promise, so the earlier
    // future ends with a broken promise error.
    pending_ = std::make_unique<boost::promise<AsyncConnectResult>>();
    boost::shared_future<AsyncConnectResult> result = pending_->get_future().share();
    held_ = script;
    if (!script.hold) {
        connected_ = script.code == 0;
        robotId_ = script.robotId;
        pending_->set_value({script.code, script.message});
        pending_.reset();
    }
    return result;
}

void FakeController::answerHeld()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Nothing is held, or disconnect has answered it already: a second answer to one promise would
    // throw.
    if (!pending_)
        return;
    connected_ = held_.code == 0;
    robotId_ = held_.robotId;
    pending_->set_value({held_.code, held_.message});
    pending_.reset();
}

// The hook comes first, so while it blocks, the connection is still up and the count not yet
// raised. A held attempt is then answered with code 1, so nobody waits on it for ever. If no
// connection was up, no signal follows.
void FakeController::disconnect()
{
    if (onDisconnect_)
        onDisconnect_();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++disconnects_;
        if (pending_) {
            pending_->set_value({1, "disconnected while connecting"});
            pending_.reset();
        }
    }
    endConnection();
}

void FakeController::loseConnection()
{
    endConnection();
}

void FakeController::endConnection()
{
    QString id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!connected_)
            return;
        // Cleared under the lock before the signal goes out, so when two threads end the same
        // connection only one of them announces it.
        connected_ = false;
        id = QString::fromStdString(robotId_);
    }
    emit agent_.signalRobotControllerDisconnected(id);
}

bool FakeController::isConnected() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return connected_;
}

void FakeController::setPollIntervals()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++pollIntervals_;
}

void FakeController::setPlatformClient(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client)
{
    std::lock_guard<std::mutex> lock(mutex_);
    client_ = std::move(client);
}

boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> FakeController::getPlatformClient()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return client_;
}

int FakeController::disconnectCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return disconnects_;
}

int FakeController::pollIntervalsCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pollIntervals_;
}

void FakeController::getCachedDeviceInfo(ControllerDeviceInfo& info)
{
    std::lock_guard<std::mutex> lock(mutex_);
    info.host = host_;
    info.port = port_;
    info.robotId = robotId_;
}

void FakeController::scriptSystemParameter(const std::string& param, boost::optional<std::string> value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    parameters_[param] = std::move(value);
}

void FakeController::refuseSystemParameterWrites(const std::string& param)
{
    std::lock_guard<std::mutex> lock(mutex_);
    refusedWrites_.insert(param);
}

std::vector<std::string> FakeController::systemParameterWrites() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return writes_;
}

FakeController::Future<std::string> FakeController::getSystemParameter(const std::string& param)
{
    std::lock_guard<std::mutex> lock(mutex_);
    boost::promise<std::string> reply;
    Future<std::string> future = reply.get_future().share();
    const auto found = parameters_.find(param);
    // The promise is kept, because destroying it would give the reader an error instead of
    // silence. Scripting the parameter later does not answer reads already parked here.
    if (found == parameters_.end())
        unanswered_.push_back(std::move(reply));
    else if (found->second)
        reply.set_value(*found->second);
    else
        reply.set_exception(std::runtime_error("unsupported command"));
    return future;
}

FakeController::Future<bool> FakeController::setSystemParameter(const std::string& param, const std::string& value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Refused writes are recorded too. The scripted value does not change: after a write of "b" to
    // a parameter scripted as "a", a read still gives "a".
    writes_.push_back(param + "=" + value);
    boost::promise<bool> reply;
    reply.set_value(refusedWrites_.count(param) == 0);
    return reply.get_future().share();
}

} // namespace vemo::kairon::pilot_deck::test
