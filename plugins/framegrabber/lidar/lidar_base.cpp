#include "framegrabber/lidar/lidar_base.h"

#include "framegrabber/lidar/lidar_model.h"

#include "system/util/logger.h"

#include <QMetaType>

#include <algorithm>
#include <thread>

namespace vemo::kairon::pilot_deck {

using kx::applet::kxlidar::drv::HealthInfo;
using Guard = std::lock_guard<std::recursive_mutex>;

namespace {

constexpr uint16_t motorSpeedLowest = 480;
constexpr uint16_t motorSpeedHighestB = 900;
constexpr uint16_t motorSpeedLowestC = 900;
constexpr uint16_t motorSpeedHighestC = 2400;
constexpr int motorPowerHighest = 1024;

} // namespace

LidarBase::LidarBase(LidarTaskHostPtr host, int linkType) : host_(std::move(host)), linkType_(linkType)
{
    qRegisterMetaType<LidarPtr>("boost::shared_ptr<ILidar>");
    QObject::connect(this, &LidarBase::scanDataChanged, this, &LidarBase::onScanDataChanged, Qt::DirectConnection);
}

LidarBase::~LidarBase() = default;

std::function<void()> LidarBase::keepingAlive(std::function<void(LidarBase&)> task)
{
    // The reference goes when the task returns, not when the host drops the
    // task: a future the lidar keeps may hold the task, and with it the lidar.
    return [self = shared_from_this(), task = std::move(task)]() mutable {
        task(*self);
        self.reset();
    };
}

template <class Pred>
bool LidarBase::waitFor(std::chrono::milliseconds period, Pred pred)
{
    std::unique_lock<std::mutex> guard(wakeLock_);
    return woken_.wait_for(guard, period, pred);
}

void LidarBase::wake()
{
    std::lock_guard<std::mutex> guard(wakeLock_);
    woken_.notify_all();
}

void LidarBase::setStatus(int status)
{
    status_ = status;
    emit sigLidarStatusChanged();
}

bool LidarBase::isConnected()
{
    const int status = status_;
    return status != statusDisconnected && status != statusLinkLost;
}

bool LidarBase::connect()
{
    if (running_) return true;
    const uint64_t generation = ++generation_;
    workFuture_ = host_->runTask(keepingAlive([generation](LidarBase& lidar) { lidar.workTask(generation); }));
    // In slices: the task wakes this wait just before its future becomes ready.
    const auto deadline = std::chrono::steady_clock::now() + connectWait_;
    bool ended = false;
    while (!running_ && !ended && std::chrono::steady_clock::now() < deadline) {
        waitFor(connectSlice, [this] { return running_.load(); });
        ended = workFuture_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    if (!running_ && !ended) {
        // The task never got going (no free thread, or an open that hangs): it will open nothing.
        ++generation_;
        running_ = false;
        wake();
        return false;
    }
    return running_;
}

void LidarBase::disconnect()
{
    ++generation_;
    running_ = false;
    wake();
    if (workFuture_.valid()) workFuture_.wait();
}

void LidarBase::workTask(uint64_t generation)
{
    const system::util::Logger log("Lidar.workThread");
    log.info("Begin.");
    if (!current(generation) || !openDevice()) {
        log.info("connect failure. End.");
        wake();
        return;
    }
    if (!current(generation)) {
        closeDevice();
        log.info("connect failure. End.");
        wake();
        return;
    }
    running_ = true;
    wake();
    log.info("start statusUpdateThread_.");
    std::future<void> status = host_->runTask(keepingAlive([](LidarBase& lidar) { lidar.statusTask(); }));
    log.info("start working loop.");
    while (running_ && current(generation)) {
        waitFor(workPeriod, [this, generation] { return !running_ || !current(generation); });
    }
    log.info("end working loop.");
    if (status_ == statusScanning) stopScan();
    running_ = false;
    wake();
    status.wait();
    log.info("status thread joined.");
    closeDevice();
    log.info("End.");
}

void LidarBase::statusTask()
{
    const system::util::Logger log("Controller.updateThread");
    log.info("Begin.");
    while (running_) {
        if (waitFor(statusPeriod, [this] { return !running_; })) break;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastStatusUpdate_ < statusInterval) continue;
        updateStatus();
        lastStatusUpdate_ = std::chrono::steady_clock::now();
    }
    log.info("End.");
}

void LidarBase::updateStatus()
{
    ScanSample buffer[revolutionCapacity];
    Guard guard(deviceLock_);
    if (!driver_) return;
    uint32_t count = revolutionCapacity;
    if (driver_->grabScanData(buffer, count) == kx::ResultOk) emit scanDataChanged(buffer, count);
}

void LidarBase::onScanDataChanged(const ScanSample* buffer, size_t count)
{
    const int duration = getSampleDuration();
    std::lock_guard<std::mutex> guard(dataLock_);
    // Filled as a local, keeping the member's room: the loop then keeps the
    // vector's ends in registers rather than in this object.
    std::vector<LidarScanPoint> points;
    points.swap(points_);
    points.clear();
    for (size_t i = 0; i < count; ++i) {
        const ScanSample& sample = buffer[i];
        if (sample.distance == 0) continue;
        points.push_back({sample.quality, sample.angle * 90.0f / 16384.0f, sample.distance * 0.25f});
    }
    points_.swap(points);
    const double divisor = static_cast<double>(duration) * static_cast<double>(count);
    scanFrequency_ = divisor > 0 ? static_cast<float>(1000000.0 / divisor) : 0.0f;
}

bool LidarBase::openDevice()
{
    Guard guard(deviceLock_);
    if (isConnected()) return true;
    kx::net::Channel* channel = openLink();
    if (!channel) return false;
    link_ = channel;
    driver_ = std::make_unique<KXLidar>(*channel, protocol_);
    setStatus(statusConnected);
    return true;
}

bool LidarBase::closeDevice()
{
    Guard guard(deviceLock_);
    if (!link_) return true;
    const bool lost = status_ == statusLinkLost;
    if (driver_) {
        if (!lost) sendStop();
        driver_->scan().clearScanStarted();
        driver_.reset();
    }
    releaseLink();
    link_ = nullptr;
    if (!lost && status_ != statusDisconnected) setStatus(statusDisconnected);
    return true;
}

void LidarBase::sendStop()
{
    if (driver_->sendCommand(KXLidar::commandStop) >= 0) std::this_thread::sleep_for(stopPause);
}

void LidarBase::watchLinkLoss(kx::net::Channel& channel)
{
    using Handler = kx::ev::EventHandler<LidarBase, kx::net::MessagePtr&>;
    auto* handler = new Handler(kx::net::Channel::linkLost, this, &LidarBase::onLinkEvent);
    if (!channel.subscribe(handler)) delete handler;
}

int LidarBase::onLinkEvent(uint32_t id, kx::net::MessageEvents&, kx::net::MessagePtr&)
{
    if (id != kx::net::Channel::linkLost || !isConnected()) return 0;
    setStatus(statusLinkLost);
    running_ = false;
    wake();
    // Empty while the lidar is being destroyed: nobody lists it any more.
    if (const auto self = weak_from_this().lock()) host_->lidarLinkLost(boost::static_pointer_cast<ILidar>(self));
    return 0;
}

bool LidarBase::probe()
{
    if (!openDevice()) return false;
    if (!readDeviceInfo()) return false;
    closeDevice();
    return true;
}

bool LidarBase::checkHealth()
{
    Guard guard(deviceLock_);
    HealthInfo health;
    if (!driver_ || driver_->getHealth(health) != kx::ResultOk) {
        running_ = false;
        wake();
        return false;
    }
    switch (health.status) {
    case 0:
        health_ = healthGood;
        return true;
    case 1:
        health_ = healthWarning;
        return true;
    case 2:
        health_ = healthError;
        running_ = false;
        wake();
        return false;
    default:
        health_ = healthUnknown;
        return false;
    }
}

void LidarBase::startScan()
{
    const int status = status_;
    if (status == statusDisconnected || status == statusLinkLost || status == statusScanning) return;
    if (!checkHealth()) return;
    Guard guard(deviceLock_);
    if (!driver_) return;
    if (motorControl_) {
        setMotorSpeed(getDefaultMotorSpeed());
        std::this_thread::sleep_for(motorPause);
    }
    for (const LidarScanMode& mode : scanModes_) {
        if (mode.id == selectedMode_) currentModeRecord_ = mode;
    }
    if (driver_->startScanExpress(forceScan_, selectedMode_) == kx::ResultOk) {
        currentMode_ = selectedMode_;
        setStatus(statusScanning);
    }
}

void LidarBase::stopScan()
{
    Guard guard(deviceLock_);
    {
        std::lock_guard<std::mutex> data(dataLock_);
        scanFrequency_ = 0;
    }
    if (!driver_) return;
    if (motorControl_) setMotorSpeed(getMinMotorSpeed());
    const kx::Result sent = driver_->sendCommand(KXLidar::commandStop);
    if (sent >= 0) std::this_thread::sleep_for(stopPause);
    driver_->scan().clearScanStarted();
    if (sent == kx::ResultOk && status_ == statusScanning) setStatus(statusScanStopped);
}

void LidarBase::reset()
{
    Guard guard(deviceLock_);
    stopScan();
    if (driver_) driver_->reset();
}

int LidarBase::getMinMotorSpeed()
{
    Guard guard(deviceLock_);
    if (motorKind_ != LidarModel::speedControl) return 0;
    return LidarModel::isFamily(model_, LidarModel::familyB) ? motorSpeedLowest : motorSpeedLowestC;
}

int LidarBase::getMaxMotorSpeed()
{
    Guard guard(deviceLock_);
    if (motorKind_ != LidarModel::speedControl) return motorPowerHighest;
    return LidarModel::isFamily(model_, LidarModel::familyB) ? motorSpeedHighestB : motorSpeedHighestC;
}

void LidarBase::setMotorSpeed(int value)
{
    Guard guard(deviceLock_);
    if (!driver_) return;
    if (motorKind_ == LidarModel::speedControl) {
        // A speed is an unsigned 16-bit number on the wire: -5 is far above the range, not below it.
        const int speed = static_cast<uint16_t>(value);
        const int clamped = std::max(getMinMotorSpeed(), std::min(getMaxMotorSpeed(), speed));
        driver_->setMotorSpeed(static_cast<uint16_t>(clamped));
    } else {
        driver_->setMotorPower(static_cast<uint16_t>(std::max(0, std::min(motorPowerHighest, value))));
    }
}

float LidarBase::getScanFrequency()
{
    std::lock_guard<std::mutex> guard(dataLock_);
    return scanFrequency_;
}

std::vector<LidarScanPoint> LidarBase::getScanPoints()
{
    std::lock_guard<std::mutex> guard(dataLock_);
    return points_;
}

int LidarBase::getSampleDuration()
{
    Guard guard(deviceLock_);
    return static_cast<int>(currentModeRecord_.usPerSample);
}

bool LidarBase::setIpConfig(const LidarIpConfig& config)
{
    Guard guard(deviceLock_);
    uint32_t lidarResult = 0;
    return driver_ && driver_->setIpConfig(config, lidarResult) >= 0;
}

} // namespace vemo::kairon::pilot_deck
