/*
 * Drives a lidar through the robot platform SDK and takes its identity from the device's web
 * service. probe opens the device, stores the identity and timing, and closes it again; once it is
 * open, updateStatus either checks the link or fetches a scan, depending on the status. Starting
 * and stopping a scan only change that status, which the next update acts on. The platform handle
 * and identity are written under deviceLock_, points and frequency under dataLock_, and SDK calls
 * that may block run with neither held.
 */
#include "framegrabber/terrox/terrox_lidar.h"

#include "core/pi.h"
#include "framegrabber/terrox/terrox_web_service.h"

#include "features/system_resource/laser_point.h"
#include "features/system_resource/laser_scan.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/logger.h"

#include <cmath>

namespace vemo::kairon::pilot_deck {

namespace {

using vemo::core::pi;

// How the SDK's exceptions are named in the log: the status task names each
// kind, a failed open only their base.
enum class SdkNames { eachKind, baseOnly };

// The exception in flight, logged; what it says of the link.
LidarLinkFailure logException(const system::util::Logger& log, SdkNames names)
{
    using namespace robot_platforms;
    // baseOnly changes just the logged name; the returned failure keeps its kind, so a timeout is
    // still noAnswer.
    const auto label = [names](const char* kind) { return names == SdkNames::eachKind ? kind : "ExceptionBase"; };
    // Rethrowing lets one list of handlers serve every catch (...) block. It must be called from
    // such a block: with no exception in flight, throw ends the program. The specific kinds stand
    // before ExceptionBase, which would otherwise catch them first.
    try {
        throw;
    } catch (const ConnectionTimeOutException& e) {
        log.error("%s: %s.", label("ConnectionTimeOut"), e.message().c_str());
        return {LidarLinkFailure::noAnswer, QString::fromStdString(e.message())};
    } catch (const ConnectionLostException& e) {
        log.error("%s: %s.", label("ConnectionLost"), e.message().c_str());
        return {LidarLinkFailure::peerClosed, QString::fromStdString(e.message())};
    } catch (const ConnectionFailException& e) {
        log.error("%s: %s.", label("ConnectionFail"), e.message().c_str());
        return {LidarLinkFailure::failed, QString::fromStdString(e.message())};
    } catch (const UnsupportedCommandException& e) {
        log.error("%s: %s.", label("UnsupportedCommand"), e.message().c_str());
        return {LidarLinkFailure::failed, QString::fromStdString(e.message())};
    } catch (const system::detail::ExceptionBase& e) {
        log.error("ExceptionBase: %s.", e.message().c_str());
        return {LidarLinkFailure::failed, QString::fromStdString(e.message())};
    } catch (const std::exception& e) {
        log.error("Exception: %s.", e.what());
        return {LidarLinkFailure::failed, QString::fromLocal8Bit(e.what())};
    } catch (...) {
        log.error("Unknown Exception.");
        return {LidarLinkFailure::failed, {}};
    }
}

} // namespace

TerroxLidar::TerroxLidar(const QString& host, int port, LidarTaskHostPtr manager, terrox::WebSettings settings)
    : LidarTaskBase(std::move(manager)), host_(host), port_(port), settings_(std::move(settings)),
      name_(QStringLiteral("Terrox")), serialNumber_(tr("Unknown")), model_(tr("Unknown")),
      firmwareVersion_(tr("Unknown")), build_(tr("Unknown"))
{
}

// Only a probe that failed after opening leaves a platform behind.
TerroxLidar::~TerroxLidar()
{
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

bool TerroxLidar::openDevice()
{
    if (isConnected()) return true;
    try {
        // Connects without the lock, as this can take up to platformConnectTimeoutMs and would
        // hold up the threads that need the lock.
        auto platform = robot_platforms::KaironCorePlatform::connect(host_.toStdString(), port_,
                                                                     platformConnectTimeoutMs);
        {
            std::lock_guard<std::mutex> guard(deviceLock_);
            platform_ = platform;
        }
        // Set after the platform is stored, so that an update that sees the connected status finds
        // a platform to ask.
        setStatus(statusConnected);
        return true;
    } catch (...) {
        // Only the reason is recorded; the status stays as it was.
        setLinkFailure(logException(system::util::Logger("FrameGrabber.TerroxLidar"), SdkNames::baseOnly));
        return false;
    }
}

bool TerroxLidar::closeDevice()
{
    // The handle is swapped out under the lock and disconnected outside it. A later fetchStatus
    // finds a null platform and returns.
    robot_platforms::KaironCorePlatform platform;
    {
        std::lock_guard<std::mutex> guard(deviceLock_);
        std::swap(platform, platform_);
    }
    // A lost link keeps its status, so closing does not wipe out the report of the loss, and no
    // disconnect is sent over it.
    if (getStatus() == statusLinkLost) return true;
    if (!platform.isNull()) platform.disconnect();
    setStatus(statusDisconnected);
    return true;
}

bool TerroxLidar::probe()
{
    if (!openDevice()) return false;
    terrox::WebService web(host_.toStdString(), settings_);
    terrox::DeviceIdentity identity;
    identity.model = getModel().toStdString();
    const bool read = web.readIdentity(identity);
    {
        std::lock_guard<std::mutex> guard(deviceLock_);
        // What was read is stored even when the read as a whole failed. Empty texts leave the
        // earlier values standing, while the token is replaced in any case.
        token_ = web.token();
        if (!identity.model.empty()) model_ = QString::fromStdString(identity.model);
        if (!identity.hardware.empty()) hardware_ = QString::fromStdString(identity.hardware);
        if (!identity.shortName.empty()) name_ = QString::fromStdString(identity.shortName);
        if (!identity.serialNumber.empty()) serialNumber_ = QString::fromStdString(identity.serialNumber);
        if (!identity.firmwareVersion.empty()) firmwareVersion_ = QString::fromStdString(identity.firmwareVersion);
        if (identity.hasTiming) {
            typicalRange_ = identity.typicalRange;
            sampleDuration_ = identity.sampleDuration;
            // The mode is made from the timing just stored: 40 m and 108 us per sample, for
            // example.
            LidarScanMode mode;
            mode.id = 0;
            mode.usPerSample = static_cast<float>(sampleDuration_);
            mode.maxDistance = typicalRange_;
            mode.answerType = 0;
            mode.name = "Boost";
            scanModes_.push_back(mode);
        }
    }
    if (!read) {
        // The platform stays open on this path, and the destructor disconnects it.
        setLinkFailure({LidarLinkFailure::noAnswer, QStringLiteral("the web service gave no identity")});
        return false;
    }
    // Probing leaves no connection behind on success, and the empty failure clears the reason of
    // an earlier attempt.
    closeDevice();
    setLinkFailure({});
    return true;
}

void TerroxLidar::updateStatus()
{
    // Whatever the SDK throws ends here as a lost link and does not reach the calling task.
    try {
        fetchStatus();
    } catch (...) {
        requestFailed(system::util::Logger("Controller.updateThread"));
    }
}

void TerroxLidar::fetchStatus()
{
    robot_platforms::KaironCorePlatform platform;
    int duration = 0;
    {
        // Handle and duration are copied together, so the requests below run unlocked and
        // closeDevice can swap the member away meanwhile.
        std::lock_guard<std::mutex> guard(deviceLock_);
        platform = platform_;
        duration = sampleDuration_;
    }
    if (platform.isNull()) return;
    const int status = getStatus();
    if (status == statusConnected || status == statusScanStopped) {
        // The answer is not used: the request serves to raise an exception when the link is gone.
        platform.getDeviceInfo();
    } else if (status == statusScanning) {
        const auto scan = platform.getLaserScan();
        const std::vector<features::system_resource::LaserPoint>& laser = scan.getLaserPoints();
        std::vector<LidarScanPoint> points;
        points.reserve(laser.size());
        for (const auto& point : laser) {
            if (point.valid) points.push_back(scanPointOf(point));
        }
        // A turn lasts duration times samples, the invalid ones included since they took time too:
        // 1000 samples of 108 us make 108000 us, about 9.26 turns a second. An empty scan gives 0.
        const double divisor = static_cast<double>(duration) * static_cast<double>(laser.size());
        std::lock_guard<std::mutex> guard(dataLock_);
        // The swap keeps the lock short: the old points are freed when the local vector goes,
        // after the guard has been released.
        points_.swap(points);
        scanFrequency_ = divisor > 0 ? static_cast<float>(1000000.0 / divisor) : 0.0f;
    }
}

LidarScanPoint TerroxLidar::scanPointOf(const features::system_resource::LaserPoint& point)
{
    // Radians become degrees with the sign reversed, then move into the positive turn: pi / 2
    // gives -90 and so 270, and -pi / 2 gives 90. At most one turn is added, so the input must lie
    // within one turn of zero. The distance is multiplied from metres to millimetres.
    double angle = -static_cast<double>(point.angle) * 180.0 / pi;
    if (angle < 0) angle += 360.0;
    return {0, static_cast<float>(angle), point.distance * 1000.0f};
}

void TerroxLidar::requestFailed(const system::util::Logger& log)
{
    // The reason is stored before the status changes, because the view asks for it when it sees
    // the lost link. Needs the exception still in flight, so call it from a catch block.
    setLinkFailure(logException(log, SdkNames::eachKind));
    setStatus(statusLinkLost);
    endTasks();
}

void TerroxLidar::startScan()
{
    const int status = getStatus();
    // Ignored when disconnected, lost or already scanning.
    if (status == statusConnected || status == statusScanStopped) setStatus(statusScanning);
}

void TerroxLidar::stopScan()
{
    {
        std::lock_guard<std::mutex> guard(dataLock_);
        // Only the frequency is cleared; the last points stay readable after the stop.
        scanFrequency_ = 0;
    }
    setStatus(statusScanStopped);
}

void TerroxLidar::reset()
{
    // Passes through scan stopped because startScan accepts only that status or connected.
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
