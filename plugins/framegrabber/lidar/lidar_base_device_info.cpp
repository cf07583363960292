// The device information a probe reads, and the getters of what it read.
#include "framegrabber/lidar/lidar_base.h"

#include "framegrabber/lidar/lidar_model.h"

#include "lidar/applet/le_bytes.h"

#include <QStringList>

#include <cstring>

namespace vemo::kairon::pilot_deck {

using kx::applet::kxlidar::drv::DeviceInfo;
using kx::applet::kxlidar::drv::ExtendedInfo;
using kx::applet::kxlidar::drv::SampleDurations;
using Guard = std::lock_guard<std::recursive_mutex>;

namespace {

constexpr uint32_t macSize = 6;

// A text of the extended information: up to its first zero byte or its width.
QString fixedText(const uint8_t* bytes, size_t width)
{
    const auto* text = reinterpret_cast<const char*>(bytes);
    // The width bounds the search, so a text that fills its field without a zero byte is not read
    // past its end.
    return QString::fromLatin1(text, static_cast<int>(strnlen(text, width)));
}

// Two digits per byte keep leading zeros: the bytes 10 and 255 give "0A-FF" with a dash as
// separator and "0AFF" with none.
QString hexBytes(const uint8_t* bytes, size_t count, const QString& separator)
{
    QStringList parts;
    for (size_t i = 0; i < count; ++i) parts << QStringLiteral("%1").arg(bytes[i], 2, 16, QChar('0')).toUpper();
    return parts.join(separator);
}

} // namespace

// Each step needs the driver, and the first required one that fails ends the read. Fields set by
// then keep their new values: if the scan modes fail, the firmware texts are new while model,
// serial number and motor data are still those of the read before.
bool LidarBase::readDeviceInfo()
{
    Guard guard(deviceLock_);
    if (!driver_) return false;
    DeviceInfo info;
    if (driver_->getDeviceInfo(info, deviceInfoTimeoutMs) != kx::ResultOk) return false;
    readFirmwareTexts(info);
    if (!readScanModes()) return false;
    readModelAndMotor(info);
    SampleDurations durations;
    driver_->getSampleDuration(durations);
    return true;
}

void LidarBase::readFirmwareTexts(const DeviceInfo& info)
{
    using kx::applet::kxlidar::drv::readLong;
    ExtendedInfo extended;
    uint32_t version = static_cast<uint32_t>(info.firmwareVersion) << 16;
    QString t1 = QStringLiteral("..");
    QString t2 = QStringLiteral("??");
    QString t3 = QStringLiteral("??");
    if (driver_->getExtendedInfo(extended) == kx::ResultOk) {
        version = readLong(extended.bytes);
        // The three texts lie end to end: 6 to 16, 17 to 27 and 28 to 35. Changing one width means
        // moving the offsets after it.
        t1 = fixedText(extended.bytes + 6, 11);
        t2 = fixedText(extended.bytes + 17, 11);
        t3 = fixedText(extended.bytes + 28, 8);
    }
    // Major number in the top byte, minor in the next, the rest in the low 16 bits: 0x01180005
    // begins "1.24.5". The Latin-1 bytes live until the call has returned, which the %s needs.
    firmwareVersion_ = QString::asprintf("%d.%d.%d-%s", static_cast<int>(version >> 24),
                                         static_cast<int>((version >> 16) & 0xFF), static_cast<int>(version & 0xFFFF),
                                         t1.toLatin1().constData());
    firmwareBuild_ = t2 + QLatin1Char(' ') + t3;
}

bool LidarBase::readScanModes()
{
    // Emptied first, so that a read failing at the config check leaves no modes of an earlier
    // read.
    scanModes_.clear();
    uint16_t typical = 0;
    // The order counts: the first failure skips the requests after it, and the config support
    // learned here also decides below whether the range is asked for.
    if (driver_->checkConfigSupport(configSupport_) != kx::ResultOk ||
        driver_->getAllSupportedScanModes(scanModes_) != kx::ResultOk ||
        driver_->getTypicalScanMode(typical) != kx::ResultOk) {
        return false;
    }
    // Only a listed mode can start: old firmware lists mode 0 alone yet names 1 as typical.
    const bool listed = std::any_of(scanModes_.begin(), scanModes_.end(),
                                    [typical](const LidarScanMode& mode) { return mode.id == typical; });
    // With an empty list the typical mode the lidar named is kept.
    if (!listed && !scanModes_.empty()) typical = scanModes_.front().id;
    // Both are set, so a probe discards a mode chosen earlier through setScanMode.
    selectedMode_ = typical;
    currentMode_ = typical;
    typicalRange_ = builtInTypicalRange;
    // Without config support the built-in range stands. With it, a failed range request fails the
    // whole read.
    if (configSupport_ && driver_->getScanModeMaxDistance(typical, typicalRange_) != kx::ResultOk) return false;
    return true;
}

void LidarBase::readModelAndMotor(const DeviceInfo& info)
{
    // Set before the family test below, which goes by this name.
    model_ = LidarModel::name(info.model);
    motorKind_ = LidarModel::motorKind(info.model);
    serialNumber_ = hexBytes(info.serialNumber, sizeof info.serialNumber, QString());
    hardwareVersion_ = QString::number(info.hardwareVersion);
    if (motorKind_ == LidarModel::speedControl) {
        // Speed control implies motor control, so the lidar is not asked.
        motorControl_ = true;
        // Cleared first, so a lidar outside family C, or one that does not answer, shows no
        // address from an earlier read.
        macAddress_.clear();
        uint8_t mac[macSize] = {};
        if (LidarModel::isFamily(model_, LidarModel::familyC) && driver_->getMacAddress(mac, macSize) == kx::ResultOk) {
            macAddress_ = hexBytes(mac, macSize, QStringLiteral("-"));
        }
    } else {
        // Starts false, so a request that sets nothing counts as no motor control.
        bool supported = false;
        driver_->checkMotorControlSupport(supported);
        motorControl_ = supported;
    }
}

int LidarBase::getHealthStatus()
{
    Guard guard(deviceLock_);
    return health_;
}

// Returns a copy taken under the device lock; while a probe is reading, the caller waits and then
// gets the new value.
QString LidarBase::getModel()
{
    Guard guard(deviceLock_);
    return model_;
}

QString LidarBase::getSerialNumber()
{
    Guard guard(deviceLock_);
    return serialNumber_;
}

QString LidarBase::getFirmwareVersion()
{
    Guard guard(deviceLock_);
    return firmwareVersion_;
}

QString LidarBase::getFirmwareBuildTime()
{
    Guard guard(deviceLock_);
    return firmwareBuild_;
}

QString LidarBase::getHardwareVersion()
{
    Guard guard(deviceLock_);
    return hardwareVersion_;
}

QString LidarBase::getMacAddress()
{
    Guard guard(deviceLock_);
    return macAddress_;
}

bool LidarBase::isMotorControlSupported()
{
    Guard guard(deviceLock_);
    return motorControl_;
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

// Stored without a check against the list; the next device information read replaces it with the
// typical mode.
void LidarBase::setScanMode(uint16_t mode)
{
    Guard guard(deviceLock_);
    selectedMode_ = mode;
}

// A copy, so the caller can walk it while a new read clears and refills the list.
std::vector<LidarScanMode> LidarBase::getScanModes()
{
    Guard guard(deviceLock_);
    return scanModes_;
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

// Belongs to the typical mode found by the last read, not to a mode selected afterwards.
float LidarBase::getTypicalRange()
{
    Guard guard(deviceLock_);
    return typicalRange_;
}

} // namespace vemo::kairon::pilot_deck
