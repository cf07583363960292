#include "framegrabber/terrox/terrox_lidar.h"

#include "framegrabber/terrox/terrox_web_service.h"

#include "features/system_resource/laser_point.h"
#include "features/system_resource/laser_scan.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/logger.h"

#include <QMetaType>

#include <cmath>

namespace vemo::kairon::pilot_deck {

namespace {

constexpr double pi = 3.14159265358979323846;

// The exception in flight, logged as the SDK family names it.
void logException(const system::util::Logger& log)
{
    using namespace robot_platforms;
    try {
        throw;
    } catch (const ConnectionTimeOutException& e) {
        log.error("ConnectionTimeOut: %s.", e.message().c_str());
    } catch (const ConnectionLostException& e) {
        log.error("ConnectionLost: %s.", e.message().c_str());
    } catch (const ConnectionFailException& e) {
        log.error("ConnectionFail: %s.", e.message().c_str());
    } catch (const UnsupportedCommandException& e) {
        log.error("UnsupportedCommand: %s.", e.message().c_str());
    } catch (const system::detail::ExceptionBase& e) {
        log.error("ExceptionBase: %s.", e.message().c_str());
    } catch (const std::exception& e) {
        log.error("Exception: %s.", e.what());
    } catch (...) {
        log.error("Unknown Exception.");
    }
}

} // namespace

TerroxLidar::TerroxLidar(const QString& host, int port, LidarTaskHostPtr manager, terrox::WebSettings settings)
    : manager_(std::move(manager)), host_(host), port_(port), settings_(std::move(settings)),
      name_(QStringLiteral("Terrox")), serialNumber_(tr("Unknown")), model_(tr("Unknown")),
      firmwareVersion_(tr("Unknown")), build_(tr("Unknown"))
{
    qRegisterMetaType<LidarPtr>("boost::shared_ptr<ILidar>");
}

TerroxLidar::~TerroxLidar()
{
    running_ = false;
    wake();
    if (workFuture_.valid()) workFuture_.wait();
    if (!platform_.isNull()) platform_.disconnect();
}

QString TerroxLidar::getName()
{
    return locked(name_);
}

QString TerroxLidar::getModel()
{
    return locked(model_);
}

QString TerroxLidar::getSerialNumber()
{
    return locked(serialNumber_);
}

QString TerroxLidar::getFirmwareVersion()
{
    return locked(firmwareVersion_);
}

QString TerroxLidar::getFirmwareBuildTime()
{
    return locked(build_);
}

QString TerroxLidar::getHardwareVersion()
{
    return locked(hardware_);
}

std::string TerroxLidar::token() const
{
    return locked(token_);
}

std::vector<LidarScanMode> TerroxLidar::getScanModes()
{
    return locked(scanModes_);
}

float TerroxLidar::getTypicalRange()
{
    return locked(typicalRange_);
}

int TerroxLidar::getSampleDuration()
{
    return locked(sampleDuration_);
}

bool TerroxLidar::isConnected()
{
    const int status = status_;
    return status != statusDisconnected && status != statusLinkLost;
}

void TerroxLidar::setStatus(int status)
{
    status_ = status;
    emit sigLidarStatusChanged();
}

template <class Pred>
bool TerroxLidar::waitFor(std::chrono::milliseconds period, Pred pred)
{
    std::unique_lock<std::mutex> guard(wakeLock_);
    return woken_.wait_for(guard, period, pred);
}

void TerroxLidar::wake()
{
    std::lock_guard<std::mutex> guard(wakeLock_);
    woken_.notify_all();
}

std::function<void()> TerroxLidar::keepingAlive(std::function<void(TerroxLidar&)> task)
{
    return [self = shared_from_this(), task = std::move(task)]() mutable {
        task(*self);
        self.reset();
    };
}

bool TerroxLidar::openDevice()
{
    if (isConnected()) return true;
    try {
        auto platform = robot_platforms::KaironCorePlatform::connect(host_.toStdString(), port_,
                                                                     platformConnectTimeoutMs);
        {
            std::lock_guard<std::mutex> guard(deviceLock_);
            platform_ = platform;
        }
        setStatus(statusConnected);
        return true;
    } catch (...) {
        logException(system::util::Logger("FrameGrabber.TerroxLidar"));
        return false;
    }
}

bool TerroxLidar::closeDevice()
{
    robot_platforms::KaironCorePlatform platform;
    {
        std::lock_guard<std::mutex> guard(deviceLock_);
        std::swap(platform, platform_);
    }
    if (!platform.isNull()) platform.disconnect();
    setStatus(statusDisconnected);
    return true;
}

bool TerroxLidar::probe()
{
    if (!openDevice()) return false;
    terrox::WebService web(host_.toStdString(), settings_);
    terrox::DeviceIdentity identity;
    const bool read = web.readIdentity(identity);
    {
        std::lock_guard<std::mutex> guard(deviceLock_);
        token_ = web.token();
        if (!identity.model.empty()) model_ = QString::fromStdString(identity.model);
        if (!identity.hardware.empty()) hardware_ = QString::fromStdString(identity.hardware);
        if (!identity.shortName.empty()) name_ = QString::fromStdString(identity.shortName);
        if (!identity.serialNumber.empty()) serialNumber_ = QString::fromStdString(identity.serialNumber);
        if (!identity.firmwareVersion.empty()) firmwareVersion_ = QString::fromStdString(identity.firmwareVersion);
        if (identity.hasTiming) {
            typicalRange_ = identity.typicalRange;
            sampleDuration_ = identity.sampleDuration;
            LidarScanMode mode;
            mode.id = 0;
            mode.usPerSample = static_cast<float>(sampleDuration_);
            mode.maxDistance = typicalRange_;
            mode.answerType = 0;
            mode.name = "Boost";
            scanModes_.push_back(mode);
        }
    }
    if (!read) return false;
    closeDevice();
    return true;
}

bool TerroxLidar::connect()
{
    if (running_) return true;
    const uint64_t generation = ++generation_;
    workFuture_ = manager_->runTask(keepingAlive([generation](TerroxLidar& lidar) { lidar.workTask(generation); }));
    const auto deadline = std::chrono::steady_clock::now() + connectWait;
    bool ended = false;
    while (!running_ && !ended && std::chrono::steady_clock::now() < deadline) {
        waitFor(std::chrono::milliseconds(20), [this] { return running_.load(); });
        ended = workFuture_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    if (!running_ && !ended) {
        ++generation_;
        wake();
        return false;
    }
    return running_;
}

void TerroxLidar::disconnect()
{
    ++generation_;
    running_ = false;
    wake();
    if (workFuture_.valid()) workFuture_.wait();
}

void TerroxLidar::workTask(uint64_t generation)
{
    const system::util::Logger log("Lidar.workThread");
    log.info("Begin.");
    if (!current(generation) || !openDevice()) {
        log.info("connect failure. End.");
        wake();
        return;
    }
    running_ = true;
    wake();
    log.info("start statusUpdateThread_.");
    std::future<void> status = manager_->runTask(keepingAlive([](TerroxLidar& lidar) { lidar.statusTask(); }));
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
    // A lost platform stays at status 1; the handle goes all the same.
    if (status_ == statusLinkLost) {
        std::lock_guard<std::mutex> guard(deviceLock_);
        platform_ = {};
    } else {
        closeDevice();
    }
    log.info("End.");
}

void TerroxLidar::statusTask()
{
    const system::util::Logger log("Controller.updateThread");
    log.info("Begin.");
    while (running_) {
        if (waitFor(statusPeriod, [this] { return !running_; })) break;
        if (std::chrono::steady_clock::now() - lastStatusUpdate_ < statusInterval) continue;
        try {
            updateStatus();
        } catch (...) {
            requestFailed(log);
        }
        lastStatusUpdate_ = std::chrono::steady_clock::now();
    }
    log.info("End.");
}

void TerroxLidar::updateStatus()
{
    robot_platforms::KaironCorePlatform platform;
    int duration = 0;
    {
        std::lock_guard<std::mutex> guard(deviceLock_);
        platform = platform_;
        duration = sampleDuration_;
    }
    if (platform.isNull()) return;
    const int status = status_;
    if (status == statusConnected || status == statusScanStopped) {
        platform.getDeviceInfo();
    } else if (status == statusScanning) {
        const auto scan = platform.getLaserScan();
        const std::vector<features::system_resource::LaserPoint>& laser = scan.getLaserPoints();
        std::vector<LidarScanPoint> points;
        points.reserve(laser.size());
        for (const auto& point : laser) {
            if (point.valid) points.push_back(scanPointOf(point));
        }
        const double divisor = static_cast<double>(duration) * static_cast<double>(laser.size());
        std::lock_guard<std::mutex> guard(dataLock_);
        points_.swap(points);
        scanFrequency_ = divisor > 0 ? static_cast<float>(1000000.0 / divisor) : 0.0f;
    }
}

LidarScanPoint TerroxLidar::scanPointOf(const features::system_resource::LaserPoint& point)
{
    double angle = -static_cast<double>(point.angle) * 180.0 / pi;
    if (angle < 0) angle += 360.0;
    return {0, static_cast<float>(angle), point.distance * 1000.0f};
}

void TerroxLidar::requestFailed(const system::util::Logger& log)
{
    logException(log);
    setStatus(statusLinkLost);
    running_ = false;
    wake();
}

void TerroxLidar::startScan()
{
    const int status = status_;
    if (status == statusConnected || status == statusScanStopped) setStatus(statusScanning);
}

void TerroxLidar::stopScan()
{
    {
        std::lock_guard<std::mutex> guard(dataLock_);
        scanFrequency_ = 0;
    }
    setStatus(statusScanStopped);
}

void TerroxLidar::reset()
{
    setStatus(statusScanStopped);
    startScan();
}

float TerroxLidar::getScanFrequency()
{
    std::lock_guard<std::mutex> guard(dataLock_);
    return scanFrequency_;
}

std::vector<LidarScanPoint> TerroxLidar::getScanPoints()
{
    std::lock_guard<std::mutex> guard(dataLock_);
    return points_;
}

} // namespace vemo::kairon::pilot_deck
