/*
 * Runs a lidar from opening its link to closing it: openDevice takes a channel from the link class
 * and builds the driver on it, and the later calls reach the device through that driver.
 * updateStatus fetches a revolution and hands it by a direct signal to onScanDataChanged, which
 * replaces the points and the rate. When probe opens the link but reads no information, the link
 * stays open so that listenForVerdict can name the cause and close it. The device lock is
 * recursive because these methods call each other while holding it. loseLink only marks the loss;
 * closeDevice still has to release driver and link.
 */
#include "framegrabber/lidar/lidar_base.h"

#include "framegrabber/lidar/lidar_model.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace vemo::kairon::pilot_deck {

using kx::applet::kxlidar::drv::HealthInfo;
using Guard = std::lock_guard<std::recursive_mutex>;

namespace {

// Family B runs from 480 to 900, other speed-controlled lidars from 900 to 2400. The default of
// 600 therefore becomes 900 outside family B. The last constant caps the power of lidars without
// speed control.
constexpr uint16_t motorSpeedLowest = 480;
constexpr uint16_t motorSpeedHighestB = 900;
constexpr uint16_t motorSpeedLowestC = 900;
constexpr uint16_t motorSpeedHighestC = 2400;
constexpr int motorPowerHighest = 1024;

// Pause between two looks in listenForVerdict, so a stop request or a lost link is noticed about
// 10 ms later.
constexpr std::chrono::milliseconds verdictPoll{10};

LidarLinkFailure otherProtocolFailure()
{
    return {LidarLinkFailure::otherProtocol, QStringLiteral("no lidar answer among the bytes received")};
}

} // namespace

LidarBase::LidarBase(LidarTaskHostPtr host, int linkType) : LidarTaskBase(std::move(host)), linkType_(linkType)
{
    // Must stay direct: the samples lie on updateStatus's stack, and a queued slot would read them
    // after they are gone.
    QObject::connect(this, &LidarBase::scanDataChanged, this, &LidarBase::onScanDataChanged, Qt::DirectConnection);
}

LidarBase::~LidarBase() = default;

void LidarBase::updateStatus()
{
    ScanSample buffer[revolutionCapacity];
    // Held through the emit as well, so the slot takes the data lock inside the device lock, which
    // is the required order.
    Guard guard(deviceLock_);
    if (!driver_) return;
    uint32_t count = revolutionCapacity;
    if (driver_->grabScanData(buffer, count) == kx::ResultOk) emit scanDataChanged(buffer, count);
}

void LidarBase::onScanDataChanged(const ScanSample* buffer, size_t count)
{
    // Read before the data lock is taken, because it takes the device lock. The other order could
    // deadlock with stopScan, which holds the device lock while it takes the data lock.
    const int duration = getSampleDuration();
    std::lock_guard<std::mutex> guard(dataLock_);
    // Filled as a local, keeping the member's room: the loop then keeps the
    // vector's ends in registers rather than in this object.
    std::vector<LidarScanPoint> points;
    points.swap(points_);
    points.clear();
    for (size_t i = 0; i < count; ++i) {
        const ScanSample& sample = buffer[i];
        // A zero distance gives no point, but the sample still counts towards the rate below,
        // since it took its share of the revolution.
        if (sample.distance == 0) continue;
        // 16384 angle units make 90 degrees, so 8192 becomes 45; a distance of 4000 becomes 1000.
        points.push_back({sample.quality, sample.angle * 90.0f / 16384.0f, sample.distance * 0.25f});
    }
    points_.swap(points);
    // Microseconds per revolution: 125 us times 800 samples is 100000, which gives 10 revolutions
    // per second. No samples or no known duration gives 0 instead of a division by zero.
    const double divisor = static_cast<double>(duration) * static_cast<double>(count);
    scanFrequency_ = divisor > 0 ? static_cast<float>(1000000.0 / divisor) : 0.0f;
}

bool LidarBase::openDevice()
{
    Guard guard(deviceLock_);
    if (isConnected()) return true;
    // Noted before the link opens, so that an answer arriving at once counts as new. The protocol
    // object outlives each link, so its count is compared with this mark and not with 0.
    takenAtOpen_ = protocol_.takenAnswers();
    kx::net::Channel* channel = openLink();
    if (!channel) return false;
    link_ = channel;
    driver_ = std::make_unique<KXLidar>(*channel, protocol_, taskHost()->leastAnswerWait());
    // Comes before the flag check: onLinkEvent ignores a loss until the lidar counts as connected.
    // A loss before this point is caught by the flag, a later one by the event.
    setStatus(statusConnected);
    // A link lost while it opened was not yet ours to heed (the flag is set before the event).
    if (channel->stateFlags() & kx::net::Channel::linkLostFlag) loseLink(*channel);
    // True even if the link was lost just above; the status tells, and closeDevice still has a
    // driver and a link to release.
    return true;
}

bool LidarBase::closeDevice()
{
    Guard guard(deviceLock_);
    // Nothing is open, so closing again changes nothing and sends no signal.
    if (!link_) return true;
    const bool lost = getStatus() == statusLinkLost;
    if (driver_) {
        if (!lost) sendStop();
        driver_->scan().clearScanStarted();
        // The driver was built on the channel, so it goes before releaseLink takes the channel
        // away.
        driver_.reset();
    }
    releaseLink();
    link_ = nullptr;
    if (!lost && getStatus() != statusDisconnected) setStatus(statusDisconnected);
    return true;
}

void LidarBase::sendStop()
{
    // The pause follows only a command that went out. The caller has checked that there is a
    // driver.
    if (driver_->sendCommand(KXLidar::commandStop) >= 0) std::this_thread::sleep_for(stopPause);
}

void LidarBase::watchLinkLoss(kx::net::Channel& channel)
{
    using Handler = kx::ev::EventHandler<LidarBase, kx::net::MessagePtr&>;
    auto* handler = new Handler(kx::net::Channel::linkLost, this, &LidarBase::onLinkEvent);
    // A refused handler still belongs to this method; an accepted one is left to the channel.
    if (!channel.subscribe(handler)) delete handler;
}

int LidarBase::onLinkEvent(uint32_t id, kx::net::MessageEvents& source, kx::net::MessagePtr&)
{
    // The channel itself reports event 4.
    const auto* link = dynamic_cast<const kx::net::Channel*>(&source);
    if (id == kx::net::Channel::linkLost && link && isConnected()) loseLink(*link);
    return 0;
}

bool LidarBase::heardOtherProtocol(const kx::net::Channel& link) const
{
    // Each open makes a new channel, whose count starts at 0.
    return link.receivedBytes() > 0 && protocol_.takenAnswers() == takenAtOpen_;
}

// The failure is set before the status, so whoever reacts to the status signal finds the reason.
// The data lock is released before that signal too: a direct receiver asking for the scan
// frequency would otherwise block on a mutex its own thread holds.
void LidarBase::loseLink(const kx::net::Channel& link)
{
    if (heardOtherProtocol(link))
        setLinkFailure(otherProtocolFailure());
    else
        setLinkFailure(lostLinkFailure());
    {
        // A lost lidar measures no rate.
        std::lock_guard<std::mutex> guard(dataLock_);
        scanFrequency_ = 0;
    }
    setStatus(statusLinkLost);
    endTasks();
    // Empty while the lidar is being destroyed: nobody lists it any more.
    if (const auto self = weak_from_this().lock()) taskHost()->lidarLinkLost(boost::static_pointer_cast<ILidar>(self));
}

bool LidarBase::readDeviceInfo()
{
    Guard guard(deviceLock_);
    if (!driver_) return false;
    std::optional<uint16_t> typical;
    const bool read = device_.read(*driver_, typical);
    // A typical mode that was found is taken over even when the read as a whole failed. It
    // replaces a mode chosen earlier through setScanMode.
    if (typical) {
        selectedMode_ = *typical;
        currentMode_ = *typical;
    }
    return read;
}

bool LidarBase::probe()
{
    if (!openDevice()) return false;
    if (!readDeviceInfo()) {
        nameProbeFailure();
        return false;
    }
    closeDevice();
    setLinkFailure({});
    return true;
}

void LidarBase::nameProbeFailure()
{
    Guard guard(deviceLock_);
    if (!link_ || getStatus() == statusLinkLost) return;
    if (heardOtherProtocol(*link_))
        setLinkFailure(otherProtocolFailure());
    else
        setLinkFailure({LidarLinkFailure::noAnswer, QStringLiteral("no device information answered")});
}

bool LidarBase::awaitsVerdict()
{
    Guard guard(deviceLock_);
    // Bytes heard in time, or a lost link, decided already.
    return verdictWait_.count() > 0 && link_ && getStatus() != statusLinkLost && link_->receivedBytes() == 0;
}

LidarLinkFailure LidarBase::listenForVerdict(const std::atomic<bool>& stop)
{
    Guard guard(deviceLock_);
    if (awaitsVerdict()) {
        const auto until = std::chrono::steady_clock::now() + verdictWait_;
        // A late lidar answer ends the wait, yet the failure is still named as no answer, because
        // the device information was not read. A few foreign bytes below the bound do not end the
        // wait, but at the deadline they name another protocol.
        while (std::chrono::steady_clock::now() < until && !stop && getStatus() != statusLinkLost &&
               protocol_.takenAnswers() == takenAtOpen_ && link_->receivedBytes() < otherProtocolBound) {
            std::this_thread::sleep_for(verdictPoll);
        }
        nameProbeFailure();
    }
    closeDevice();
    return linkFailure();
}

void LidarBase::setVerdictWait(std::chrono::milliseconds wait)
{
    Guard guard(deviceLock_);
    verdictWait_ = wait;
}

// Status 0 or 1 lets the scan start. Status 2 and a failed request also end the tasks, while an
// unknown status only refuses the start. After a failed request the health read before stays in
// place.
bool LidarBase::checkHealth()
{
    Guard guard(deviceLock_);
    HealthInfo health;
    if (!driver_ || driver_->getHealth(health) != kx::ResultOk) {
        endTasks();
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
        endTasks();
        return false;
    default:
        health_ = healthUnknown;
        return false;
    }
}

void LidarBase::startScan()
{
    const int status = getStatus();
    // Only a connected lidar or one whose scan was stopped goes on.
    if (status == statusDisconnected || status == statusLinkLost || status == statusScanning) return;
    if (!checkHealth()) return;
    Guard guard(deviceLock_);
    // Checked again because the device lock was free after checkHealth, and closeDevice may have
    // deleted the driver meanwhile.
    if (!driver_) return;
    if (device_.motorControl) {
        setMotorSpeed(getDefaultMotorSpeed());
        // Slept under the device lock, so getters that need this lock wait up to this long.
        std::this_thread::sleep_for(motorPause);
    }
    for (const LidarScanMode& mode : device_.scanModes) {
        // Set before the scan starts, so the first revolution is timed with this mode's sample
        // duration. If no mode matches, the former record stays.
        if (mode.id == selectedMode_) currentModeRecord_ = mode;
    }
    if (driver_->startScanExpress(forceScan_, selectedMode_) == kx::ResultOk) {
        // The current mode follows only a successful start; until then it differs from a newly
        // selected one.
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
    // With speed control the motor is slowed to its lowest speed, 480 or 900; otherwise its power
    // is set to 0.
    if (device_.motorControl) setMotorSpeed(getMinMotorSpeed());
    const kx::Result sent = driver_->sendCommand(KXLidar::commandStop);
    if (sent >= 0) std::this_thread::sleep_for(stopPause);
    driver_->scan().clearScanStarted();
    // A lidar that was connected but not scanning keeps its status.
    if (sent == kx::ResultOk && getStatus() == statusScanning) setStatus(statusScanStopped);
}

void LidarBase::reset()
{
    Guard guard(deviceLock_);
    // Retakes the recursive lock. Driver and link stay in place afterwards, so a new scan needs
    // startScan but no new open.
    stopScan();
    if (driver_) driver_->reset();
}

int LidarBase::getMinMotorSpeed()
{
    Guard guard(deviceLock_);
    if (device_.motorKind != LidarModel::speedControl) return 0;
    return LidarModel::isFamily(device_.model, LidarModel::familyB) ? motorSpeedLowest : motorSpeedLowestC;
}

int LidarBase::getMaxMotorSpeed()
{
    Guard guard(deviceLock_);
    if (device_.motorKind != LidarModel::speedControl) return motorPowerHighest;
    return LidarModel::isFamily(device_.model, LidarModel::familyB) ? motorSpeedHighestB : motorSpeedHighestC;
}

void LidarBase::setMotorSpeed(int value)
{
    Guard guard(deviceLock_);
    if (!driver_) return;
    if (device_.motorKind == LidarModel::speedControl) {
        // A speed is an unsigned 16-bit number on the wire: -5 is far above the range, not below it.
        const int speed = static_cast<uint16_t>(value);
        // The -5 above arrives as 65531 and becomes 900 for family B, 2400 otherwise. In the power
        // branch the sign is kept, so -5 becomes 0 and 1500 becomes 1024.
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

// Returns a copy made under the lock, so the next revolution cannot change what the caller holds.
std::vector<LidarScanPoint> LidarBase::getScanPoints()
{
    std::lock_guard<std::mutex> guard(dataLock_);
    return points_;
}

int LidarBase::getSampleDuration()
{
    Guard guard(deviceLock_);
    // The cast drops any fraction of a microsecond, and the scan frequency is computed from this
    // whole number.
    return static_cast<int>(currentModeRecord_.usPerSample);
}

uint64_t LidarBase::refusedAnswers()
{
    Guard guard(deviceLock_);
    return driver_ ? driver_->refusedAnswers() : 0;
}

bool LidarBase::setIpConfig(const LidarIpConfig& config)
{
    Guard guard(deviceLock_);
    uint32_t lidarResult = 0;
    // False without a driver; otherwise the driver's own result decides.
    return driver_ && driver_->setIpConfig(config, lidarResult) >= 0;
}

// Like the other getters under the device lock, it can wait while a scan start pauses or
// listenForVerdict listens.
int LidarBase::getHealthStatus()
{
    Guard guard(deviceLock_);
    return health_;
}

QString LidarBase::getModel()
{
    Guard guard(deviceLock_);
    return device_.model;
}

QString LidarBase::getSerialNumber()
{
    Guard guard(deviceLock_);
    return device_.serialNumber;
}

QString LidarBase::getFirmwareVersion()
{
    Guard guard(deviceLock_);
    return device_.firmwareVersion;
}

QString LidarBase::getFirmwareBuildTime()
{
    Guard guard(deviceLock_);
    return device_.firmwareBuild;
}

QString LidarBase::getHardwareVersion()
{
    Guard guard(deviceLock_);
    return device_.hardwareVersion;
}

QString LidarBase::getMacAddress()
{
    Guard guard(deviceLock_);
    return device_.macAddress;
}

bool LidarBase::isMotorControlSupported()
{
    Guard guard(deviceLock_);
    return device_.motorControl;
}

bool LidarBase::setOptionFlag(bool flag)
{
    Guard guard(deviceLock_);
    optionFlag_ = flag;
    return true;
}

bool LidarBase::setForceScan(bool force)
{
    Guard guard(deviceLock_);
    // Takes effect at the next startScan, which passes it to the driver.
    forceScan_ = force;
    return true;
}

bool LidarBase::getOptionFlag()
{
    Guard guard(deviceLock_);
    return optionFlag_;
}

bool LidarBase::isForceScan()
{
    Guard guard(deviceLock_);
    return forceScan_;
}

uint16_t LidarBase::getCurrentScanMode()
{
    Guard guard(deviceLock_);
    return currentMode_;
}

void LidarBase::setScanMode(uint16_t mode)
{
    Guard guard(deviceLock_);
    // Only stored, without a check against the listed modes; a running scan keeps its mode until
    // the next startScan.
    selectedMode_ = mode;
}

std::vector<LidarScanMode> LidarBase::getScanModes()
{
    Guard guard(deviceLock_);
    return device_.scanModes;
}

int LidarBase::getOptionValue()
{
    Guard guard(deviceLock_);
    return optionValue_;
}

void LidarBase::setOptionValue(int value)
{
    Guard guard(deviceLock_);
    optionValue_ = value;
}

float LidarBase::getTypicalRange()
{
    Guard guard(deviceLock_);
    return device_.typicalRange;
}

} // namespace vemo::kairon::pilot_deck
