/*
 * Turns one connect request into a connected controller or a stored reason for failure. The
 * request fields are filled first and startConnect launches the run; runAttempts_ then loops over
 * doTryConnect_, which tries up to two addresses through attempt_, and reachedTheLostRobot_ checks
 * who answered. Failures found here go through setFailure_, which also drops the controller, so
 * the outcome is one or the other. canceled_ is shared with the calling thread and stays set until
 * reset, so reset belongs before the next request.
 */
#include "robots/nrvn_connect_thread.h"

#include "host_api/controller/controller.h"
#include "host_api/controller/controller_device_info.h"
#include "system/util/logger.h"

#include <boost/thread/future.hpp>

#include <exception>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

using robot_platforms::kairon::ctrl::Controller;
using robot_platforms::kairon::ctrl::ControllerDeviceInfo;

const char* const attemptLog = "NrvnConnectThread.doTryConnect_";
const char* const runLog = "NrvnConnectThread.run";
// How often an attempt that waits for its controller looks at the cancel flag.
constexpr boost::chrono::milliseconds cancelPoll(20);

// An empty factory is replaced here once, so doTryConnect_ can call createController_ without
// checking it.
ControllerFactory factoryOrDefault(ControllerFactory factory)
{
    if (factory)
        return factory;
    return [] { return Controller::create(); };
}

// A robot that reports no device id gets a new temporary one on every connect.
bool isTemporaryRobotId(const std::string& id)
{
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return id.rfind("TmpRobotID.", 0) == 0;
}

} // namespace

NrvnConnectThread::NrvnConnectThread(ControllerFactory createController, std::chrono::milliseconds reconnectPause)
    : createController_(factoryOrDefault(std::move(createController))), reconnectPause_(reconnectPause)
{
}

NrvnConnectThread::~NrvnConnectThread()
{
    // The order matters: without the cancel, wait would sit through the remaining pauses and
    // attempts, and a QThread must not be destroyed while it runs.
    cancel();
    wait();
}

void NrvnConnectThread::reset()
{
    std::lock_guard<std::mutex> outcome(outcomeMutex_);
    controller_.reset();
    canceled_ = false;
    maxReconnectTimes_ = 0;
    port_ = 0;
    isByInputIP_ = false;
    reconnectRobotId_.clear();
    host_.clear();
    ip_.clear();
    errMsg_.clear();
    failure_ = robot_platforms::ConnectionFailure::unknown;
}

void NrvnConnectThread::setMaxReconnectTimes(int times)
{
    maxReconnectTimes_ = times;
}

void NrvnConnectThread::setReconnectRobotId(const QString& robotId)
{
    reconnectRobotId_ = robotId;
}

void NrvnConnectThread::startConnect(bool isByInputIP, const QString& host, int port, const QString& ip)
{
    isByInputIP_ = isByInputIP;
    host_ = host;
    port_ = port;
    ip_ = ip;
    // Started last, so the new thread sees the complete request. start does nothing while a run is
    // still going.
    start(QThread::InheritPriority);
}

void NrvnConnectThread::cancel()
{
    // Setting the flag under the mutex keeps it from changing between pause_'s check and its
    // sleep; otherwise the notification could be lost and the pause would run its full length.
    std::lock_guard<std::mutex> lock(cancelMutex_);
    canceled_ = true;
    cancelled_.notify_all();
}

const NrvnConnectThread::ControllerPtr& NrvnConnectThread::controller() const
{
    // The lock covers only the taking of the reference, not its later use, so the caller must not
    // hold it across a reset or a new run.
    std::lock_guard<std::mutex> outcome(outcomeMutex_);
    return controller_;
}

const QString& NrvnConnectThread::errMsg() const
{
    std::lock_guard<std::mutex> outcome(outcomeMutex_);
    return errMsg_;
}

robot_platforms::ConnectionFailure NrvnConnectThread::failure() const
{
    std::lock_guard<std::mutex> outcome(outcomeMutex_);
    return failure_;
}

void NrvnConnectThread::run()
{
    runAttempts_();
    // Taking and releasing the mutex after the last write pairs with the lock in the getters,
    // which makes the unlocked writes of the run visible to them.
    const std::lock_guard<std::mutex> published(outcomeMutex_);
}

void NrvnConnectThread::runAttempts_()
{
    // A limit below 1 makes one immediate attempt, also for a reconnect.
    const bool reconnecting = maxReconnectTimes_ >= 1;
    const int attempts = reconnecting ? maxReconnectTimes_ : 1;
    // With a limit of 3 the signal carries 1, 2 and 3, with a pause after each; with 0 there is
    // one attempt without signal or pause. When all attempts fail, the last one's reason remains.
    for (int n = 1; n <= attempts; ++n) {
        if (reconnecting) {
            if (canceled_) {
                setFailure_("canceled");
                return;
            }
            emit signalTryReconnecting(n);
            if (!pause_()) {
                setFailure_("canceled");
                return;
            }
        }
        if (doTryConnect_() && reachedTheLostRobot_())
            return;
    }
}

bool NrvnConnectThread::pause_()
{
    std::unique_lock<std::mutex> lock(cancelMutex_);
    // wait_for returns the predicate's value, so a cancel, even one made before the pause, gives
    // false here and a full pause gives true.
    return !cancelled_.wait_for(lock, reconnectPause_, [this] { return canceled_.load(); });
}

bool NrvnConnectThread::doTryConnect_()
{
    const std::string ip = ip_.toStdString();
    const std::string host = host_.toStdString();
    controller_ = createController_();
    const std::string& address = ip.empty() ? host : ip;
    system::util::info(attemptLog, "try to connect to %s.", address.c_str());
    Attempt result = attempt_(address);
    system::util::info(attemptLog, "connect return code: %d.", result.code);
    // A robot found by discovery: its advertised host name when the resolved address fails.
    if (result.code != 0 && !canceled_ && !ip.empty() && !host.empty() && host_ != ip_) {
        system::util::info(attemptLog, "try again to connect to host %s.", host.c_str());
        result = attempt_(host);
        system::util::info(attemptLog, "connect return code: %d.", result.code);
    }
    if (result.code == 0) {
        errMsg_.clear();
        return true;
    }
    // A cancel outranks whatever the controller reported, so the reason reads "canceled" and the
    // failure kind stays unknown.
    if (canceled_)
        setFailure_("canceled");
    else
        setFailure_(result.message.empty() ? "unknown error" : result.message, result.failure);
    return false;
}

NrvnConnectThread::Attempt NrvnConnectThread::attempt_(const std::string& address)
{
    const boost::shared_future<Controller::AsyncConnectResult> connected =
        controller_->asyncConnect(address.c_str(), port_);
    // The default Attempt has code 1 and no message, which doTryConnect_ reports as "unknown
    // error".
    if (!connected.valid())
        return {};
    // A cancelled attempt stops its controller rather than wait for its own deadline.
    while (connected.wait_for(cancelPoll) != boost::future_status::ready) {
        if (canceled_) {
            controller_->disconnect();
            return {1, "canceled"};
        }
    }
    // get rethrows an exception stored in the future; it becomes an ordinary failed attempt, so
    // the loop can go on to the next one.
    try {
        const Controller::AsyncConnectResult& result = connected.get();
        return {result.code, result.message, result.failure};
    } catch (const std::exception& e) {
        return {1, e.what()};
    }
}

bool NrvnConnectThread::reachedTheLostRobot_()
{
    if (reconnectRobotId_.isEmpty())
        return true;
    ControllerDeviceInfo info;
    controller_->getCachedDeviceInfo(info);
    const std::string lost = reconnectRobotId_.toStdString();
    // Temporary ids differ on each connect, so "TmpRobotID.1" and "TmpRobotID.2" count as a match,
    // while a temporary id never matches a permanent one.
    if (info.robotId == lost || (isTemporaryRobotId(info.robotId) && isTemporaryRobotId(lost)))
        return true;
    system::util::error(runLog, "reconnect reached robot (%s) instead of robot (%s), dropped.", info.robotId.c_str(),
                        lost.c_str());
    // Must come before setFailure_, which releases controller_.
    controller_->disconnect();
    setFailure_("reached robot " + info.robotId + " instead of " + lost);
    return false;
}

void NrvnConnectThread::setFailure_(const std::string& message, robot_platforms::ConnectionFailure failure)
{
    controller_.reset();
    errMsg_ = QString::fromStdString(message);
    failure_ = failure;
}

} // namespace vemo::kairon::pilot_deck
