/*
 * Fills the device information by sending the driver a fixed run of requests and turning the
 * answers into texts and flags. The device record comes first because its firmware version and
 * model byte feed the later steps. A failed device record or scan mode request ends the read with
 * false, while the extended information and the MAC address may fail and merely leave placeholders
 * or an empty text.
 */
#include "framegrabber/lidar/lidar_device_info.h"

#include "framegrabber/lidar/lidar_model.h"

#include "lidar/applet/kx_lidar.h"
#include "lidar/applet/le_bytes.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace vemo::kairon::pilot_deck {

using kx::applet::kxlidar::drv::DeviceInfo;
using kx::applet::kxlidar::drv::ExtendedInfo;
using kx::applet::kxlidar::drv::SampleDurations;

namespace {

constexpr uint32_t macSize = 6;

// A text of the extended information: up to its first zero byte or its width.
QString fixedText(const uint8_t* bytes, size_t width)
{
    const auto* text = reinterpret_cast<const char*>(bytes);
    // A text that fills its whole field has no zero byte, so the length search is bounded by the
    // width and never runs into the next field.
    return QString::fromLatin1(text, static_cast<int>(strnlen(text, width)));
}

QString hexBytes(const uint8_t* bytes, size_t count, const QString& separator)
{
    QStringList parts;
    // Each byte becomes exactly two digits, padded with a zero: 10 gives "0A".
    for (size_t i = 0; i < count; ++i) parts << QStringLiteral("%1").arg(bytes[i], 2, 16, QChar('0')).toUpper();
    return parts.join(separator);
}

} // namespace

bool LidarDeviceInfo::read(Driver& driver, std::optional<uint16_t>& typicalMode)
{
    DeviceInfo info;
    if (driver.getDeviceInfo(info, deviceInfoTimeoutMs) != kx::ResultOk) return false;
    readFirmwareTexts(driver, info);
    if (!readScanModes(driver, typicalMode)) return false;
    readModelAndMotor(driver, info);
    SampleDurations durations;
    driver.getSampleDuration(durations);
    return true;
}

void LidarDeviceInfo::readFirmwareTexts(Driver& driver, const DeviceRecord& record)
{
    using kx::applet::kxlidar::drv::readLong;
    ExtendedInfo extended;
    // The record's version goes into the upper half so that both sources share one layout: 0x0118
    // becomes 0x01180000 and prints as 1.24.0. This and the placeholder texts stand when the
    // extended information can't be had.
    uint32_t version = static_cast<uint32_t>(record.firmwareVersion) << 16;
    QString t1 = QStringLiteral("..");
    QString t2 = QStringLiteral("??");
    QString t3 = QStringLiteral("??");
    if (driver.getExtendedInfo(extended) == kx::ResultOk) {
        version = readLong(extended.bytes);
        // The three texts lie back to back: 6 + 11 = 17 and 17 + 11 = 28, the last ending before
        // byte 36.
        t1 = fixedText(extended.bytes + 6, 11);
        t2 = fixedText(extended.bytes + 17, 11);
        t3 = fixedText(extended.bytes + 28, 8);
    }
    // The top byte, the next byte and the low 16 bits are the three numbers, so 0x01180005 prints
    // as 1.24.5.
    firmwareVersion = QString::asprintf("%d.%d.%d-%s", static_cast<int>(version >> 24),
                                        static_cast<int>((version >> 16) & 0xFF), static_cast<int>(version & 0xFFFF),
                                        t1.toLatin1().constData());
    firmwareBuild = t2 + QLatin1Char(' ') + t3;
}

bool LidarDeviceInfo::readScanModes(Driver& driver, std::optional<uint16_t>& typicalMode)
{
    // Emptied first, so a request that fails early doesn't leave the modes of a previous read.
    scanModes.clear();
    uint16_t typical = 0;
    if (driver.checkConfigSupport(configSupport) != kx::ResultOk ||
        driver.getAllSupportedScanModes(scanModes) != kx::ResultOk ||
        driver.getTypicalScanMode(typical) != kx::ResultOk) {
        return false;
    }
    // Only a listed mode can start: old firmware lists mode 0 alone yet names 1 as typical.
    const bool listed = std::any_of(scanModes.begin(), scanModes.end(),
                                    [typical](const LidarScanMode& mode) { return mode.id == typical; });
    if (!listed && !scanModes.empty()) typical = scanModes.front().id;
    typicalMode = typical;
    // The built-in range stands without configuration support; otherwise the request below
    // overwrites it, asking for the mode chosen above and not necessarily the one the lidar named.
    typicalRange = builtInTypicalRange;
    if (configSupport && driver.getScanModeMaxDistance(typical, typicalRange) != kx::ResultOk) return false;
    return true;
}

void LidarDeviceInfo::readModelAndMotor(Driver& driver, const DeviceRecord& record)
{
    model = LidarModel::name(record.model);
    motorKind = LidarModel::motorKind(record.model);
    serialNumber = hexBytes(record.serialNumber, sizeof record.serialNumber, QString());
    hardwareVersion = QString::number(record.hardwareVersion);
    // Speed-controlled models count as having motor control without being asked; the others are
    // asked.
    if (motorKind == LidarModel::speedControl) {
        motorControl = true;
        macAddress.clear();
        uint8_t mac[macSize] = {};
        // The family is taken from the first letter of the model text, so the name must be set
        // before this test. Other families, or a failed request, keep the address empty.
        if (LidarModel::isFamily(model, LidarModel::familyC) && driver.getMacAddress(mac, macSize) == kx::ResultOk) {
            macAddress = hexBytes(mac, macSize, QStringLiteral("-"));
        }
    } else {
        bool supported = false;
        driver.checkMotorControlSupport(supported);
        motorControl = supported;
    }
}

} // namespace vemo::kairon::pilot_deck
