#include "controller/controller_impl.h"

#include "context/steady_time_provider.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/clocks.h"
#include "system/util/logger.h"

#include <exception>
#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using pilot_deck::RobotAsyncRequestPromiseResult;
using std::chrono::milliseconds;

constexpr milliseconds initialisedPollPeriod{100};
constexpr milliseconds sweepPeriod{300};
// How often a connect attempt looks at running while it waits.
constexpr milliseconds connectPollPeriod{20};

thread_local const ControllerImpl* workThreadOf = nullptr;

} // namespace

ControllerImpl::ControllerImpl(ControllerOptions options)
    : options_(std::move(options)),
      // Never started, so it counts from the steady clock's own origin.
      statusTime_(options_.statusTime ? options_.statusTime : system::util::SteadyTimeProvider::create()),
      pollIntervals_([time = statusTime_] { return time->elapsedNanoseconds(); })
{
    buildUpdateInfoTable();
}

ControllerImpl::~ControllerImpl()
{
    closeHandlers();
}

bool ControllerImpl::isConnected() const
{
    return state_ == ControllerState::connected;
}

pilot_deck::NrvnRobotControllerSignalAgent* ControllerImpl::getSignalAgent()
{
    return &signalAgent_;
}

void ControllerImpl::setPollIntervals()
{
    pollIntervals_.installDefaults();
    initialised_ = true;
    wake();
}

uint32_t ControllerImpl::getHealthStatus() const
{
    return healthStatus_;
}

void ControllerImpl::setHealthStatus(uint32_t bits, bool replace)
{
    uint32_t previous = healthStatus_.load();
    uint32_t next = 0;
    do {
        next = replace ? bits : (previous | bits);
    } while (!healthStatus_.compare_exchange_weak(previous, next));
    if (next != previous)
        emit signalAgent_.signalHealthStatusChanged(previous, next);
}

void ControllerImpl::clearHealthStatus(uint32_t bits)
{
    const uint32_t previous = healthStatus_.fetch_and(~bits);
    const uint32_t next = previous & ~bits;
    if (next != previous)
        emit signalAgent_.signalHealthStatusChanged(previous, next);
}

std::string ControllerImpl::getSdkVersionString() const
{
    return "4.3.0_dev";
}

void ControllerImpl::getCachedDeviceInfo(ControllerDeviceInfo& info)
{
    std::lock_guard<std::recursive_mutex> lock(deviceInfoMutex_);
    info = deviceInfo_;
}

boost::shared_future<Controller::AsyncConnectResult> ControllerImpl::beginConnection()
{
    running_ = true;
    initialised_ = false;
    // A new connection starts afresh: the requests of the last one failed with its
    // end, and that failure must not count against this one.
    for (const auto& task : updateInfo_) {
        task->reset();
        task->resetSupported();
    }
    connectPromise_ = std::make_shared<boost::promise<AsyncConnectResult>>();
    state_ = ControllerState::connecting;
    return connectPromise_->get_future().share();
}

std::thread ControllerImpl::runWorkThread()
{
    return std::thread([this] {
        workThreadOf = this;
        workThread();
    });
}

void ControllerImpl::stopRunning()
{
    running_ = false;
    wake();
}

bool ControllerImpl::onWorkThread() const
{
    return workThreadOf == this;
}

void ControllerImpl::wake()
{
    // Taking the lock orders the flag change before a sleeper's next test.
    { std::lock_guard<std::mutex> lock(wakeMutex_); }
    wakeUp_.notify_all();
}

void ControllerImpl::sleepUnless(milliseconds period, const std::function<bool()>& done)
{
    std::unique_lock<std::mutex> lock(wakeMutex_);
    wakeUp_.wait_for(lock, period, done);
}

QString ControllerImpl::robotId() const
{
    std::lock_guard<std::recursive_mutex> lock(deviceInfoMutex_);
    return robotId_;
}

void ControllerImpl::finishDisconnected(uint32_t healthBits)
{
    setHealthStatus(healthBits, false);
    running_ = false;
    state_ = ControllerState::disconnected;
}

void ControllerImpl::workThread()
{
    const system::util::Logger log("Controller.work_thread");
    log.info("workThread_ Begin.");
    if (connectAndInit().code != 0)
        return;
    while (!initialised_) {
        if (!running_) {
            cleanup();
            finishDisconnected(HealthStatusDisconnected);
            return;
        }
        sleepUnless(initialisedPollPeriod, [this] { return !running_ || initialised_; });
    }
    log.info("start status_update_proc_.");
    // A thread of its own: the global pool has a thread per core and two robots would starve it.
    statusThread_ = std::thread([this] { updateThread(); });
    log.info("start working loop.");
    while (running_) {
        sweepStaleRequests(updateInfo_, system::util::steadyClockMilliseconds());
        sleepUnless(sweepPeriod, [this] { return !running_; });
    }
    log.info("end working loop.");
    running_ = false;
    state_ = ControllerState::stopping;
    statusThread_.join();
    cleanup();
    finishDisconnected(HealthStatusDisconnected);
    emit signalAgent_.signalRobotControllerDisconnected(robotId());
    log.info("workThread_ End.");
}

void ControllerImpl::awaitConnection(const boost::shared_future<RobotAsyncRequestPromiseResult<void>>& connected)
{
    const auto deadline = std::chrono::steady_clock::now() + options_.connectDeadline;
    while (connected.wait_for(boost::chrono::milliseconds(connectPollPeriod.count())) != boost::future_status::ready) {
        if (!running_)
            throw ConnectionLostException("disconnected while connecting");
        if (std::chrono::steady_clock::now() >= deadline)
            throw ConnectionTimeOutException("connection timeout");
    }
    connected.get();
}

Controller::AsyncConnectResult ControllerImpl::connectAndInit()
{
    const system::util::Logger log("Controller.connectAndInit_");
    AsyncConnectResult result;
    uint32_t failureBits = 0;
    try {
        awaitConnection(connect());
        attachDiagnosisProxy();
        requestUpdateInfo(static_cast<int32_t>(UpdateInfoItem::RobotConfig), true);
        refreshBinaryConfig();
        refreshRobotFeaturesInfo();
        // Settles, before the first status cycle, which of the optional items this robot has.
        for (const UpdateInfoItem item :
             {UpdateInfoItem::RobotPose, UpdateInfoItem::UwbMap, UpdateInfoItem::RectangleAreaMap,
              UpdateInfoItem::LoopClosureFlag, UpdateInfoItem::VirtualTrack, UpdateInfoItem::RobotTrack,
              UpdateInfoItem::Pois})
            requestUpdateInfo(static_cast<int32_t>(item), true);
        // A disconnect cuts the waits of connecting short; the attempt ends there.
        if (!running_)
            throw ConnectionLostException("disconnected while connecting");
        // Collected outside the lock: it may wait for the robot for seconds.
        const ControllerDeviceInfo info = collectDeviceInfo();
        {
            std::lock_guard<std::recursive_mutex> lock(deviceInfoMutex_);
            deviceInfo_ = info;
            robotId_ = QString::fromStdString(info.robotId);
        }
        log.info("get SDK/KDK Version. kdk version:%s", info.kdkVersion.c_str());
        if (!running_)
            throw ConnectionLostException("disconnected while connecting");
        if (requestUpdateInfo(static_cast<int32_t>(UpdateInfoItem::SensorInfo), true)) {
            log.info("connect and init OK.");
            setHealthStatus(0, true);
            state_ = ControllerState::connected;
            result.code = 0;
        } else {
            result.code = 2;
            result.message = "Failed to get sensors info.";
        }
    } catch (const ConnectionFailException& e) {
        log.error("ConnectionFailException: %s.", e.message().c_str());
        result.message = "Connect closed by the server : " + e.fullText();
        failureBits = HealthStatusDisconnected;
    } catch (const system::detail::ExceptionBase& e) {
        log.error("ExceptionBase: %s.", e.message().c_str());
        result.message = "ExceptionBase in controller thread : " + e.fullText();
        failureBits = HealthStatusDisconnected;
    } catch (const std::exception& e) {
        log.error("Exception: %s.", e.what());
        result.message = std::string("Exception in controller thread : \n") + e.what();
        failureBits = HealthStatusFailure;
    } catch (...) {
        log.error("Unknown Exception.");
        result.message = "Exception in controller thread : \nUnknown Exception";
        failureBits = HealthStatusUnknownError;
    }
    if (result.code == 2) {
        cleanup();
        running_ = false;
        state_ = ControllerState::disconnected;
    } else if (result.code != 0) {
        // A failed attempt ends for good: nothing is sent through an empty client.
        cleanup();
        finishDisconnected(failureBits);
    }
    if (connectPromise_) {
        connectPromise_->set_value(result);
        connectPromise_.reset();
    }
    return result;
}

} // namespace vemo::robot_platforms::kairon::ctrl
