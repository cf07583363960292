// The lidar driver: turns each operation into a request over one channel,
// waits for the answer of the expected type and length (any other answer is
// noise: dropped and counted) and reads its fields; discovers the scan modes,
// starts scans and hands every scan data answer to its scan decoder. One command is outstanding at a time (the lidar
// objects serialise their calls); answers arrive on the channel's decode
// thread. The driver lock is never held while sending or waiting. Created
// after the channel and the protocol, destroyed before them. It tells the
// channel when the lidar should be sending: while a scan runs or a request
// waits for its answer without a limit; a limited wait ends by its time-out.
#pragma once

#include "lidar/applet/answer_shape.h"
#include "lidar/applet/kx_lidar_protocol.h"
#include "lidar/applet/kx_lidar_records.h"
#include "lidar/applet/scan_decoder.h"
#include "lidar/net/abs_device.h"
#include "lidar/net/channel.h"
#include "lidar/net/control_endpoint.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace kx::applet::kxlidar::drv {

class KXLidar : public kx::net::AbsDevice {
public:
    enum Command : uint8_t { commandStop = 0x25, commandScan = 0x20, commandForceScan = 0x21, commandReset = 0x40,
                             commandDeviceInfo = 0x50, commandHealth = 0x52, commandSampleDuration = 0x59,
                             commandExtendedInfo = 0x5A, commandUltraParams = 0x79, commandExpressScan = 0x82,
                             commandGetConf = 0x84, commandSetConf = 0x85, commandMotorSpeed = 0xA8,
                             commandMotorPower = 0xF0, commandMotorSupport = 0xFF };
    enum Answer : uint8_t { answerDeviceInfo = 0x04, answerHealth = 0x06, answerUltraParams = 0x14,
                            answerSampleDuration = 0x15, answerExtendedInfo = 0x18, answerGetConf = 0x20,
                            answerSetConf = 0x21, answerMotorSupport = 0xFF };
    enum ConfKey : uint32_t { keyModeCount = 0x70, keyModeUsPerSample = 0x71, keyModeMaxDistance = 0x74,
                              keyModeAnswerType = 0x75, keyMacAddress = 0x79, keyTypicalMode = 0x7C,
                              keyModeName = 0x7F, keySetConf = 0x1CCC0 };

    static constexpr uint32_t deviceInfoTimeoutMs = 3000;
    static constexpr uint32_t shortTimeoutMs = 200;
    static constexpr uint32_t extendedInfoTimeoutMs = 60;
    static constexpr uint32_t confTimeoutMs = 3000;
    static constexpr uint16_t defaultSampleDurationUs = 476;
    // Firmware from which a lidar offers the express mode, and from which it
    // answers configuration keys whatever its family.
    static constexpr uint16_t expressFirmware = 273;
    static constexpr uint16_t confFirmware = 280;

    // The answers of the fixed records; configuration answers also repeat their key.
    static constexpr AnswerShape deviceInfoAnswer = AnswerShape::record(answerDeviceInfo, DeviceInfo::size);
    static constexpr AnswerShape healthAnswer = AnswerShape::record(answerHealth, HealthInfo::size);
    static constexpr AnswerShape sampleDurationAnswer = AnswerShape::record(answerSampleDuration,
                                                                            SampleDurations::size);
    static constexpr AnswerShape extendedInfoAnswer = AnswerShape::record(answerExtendedInfo, ExtendedInfo::size);
    static constexpr AnswerShape ultraParamsAnswer = AnswerShape::record(answerUltraParams, ultraParamsSize);
    static constexpr AnswerShape motorSupportAnswer = AnswerShape::record(answerMotorSupport, 4);
    // The key, then the lidar's 32-bit result.
    static constexpr AnswerShape setConfAnswer = AnswerShape::keyed(answerSetConf, keySetConf, 8, 8);
    // The key, then a value of at least valueSize bytes.
    static constexpr AnswerShape getConfAnswer(uint32_t key, uint32_t valueSize)
    {
        return AnswerShape::keyed(answerGetConf, key, 4 + valueSize);
    }

    // Every answer is waited for at least leastAnswerWait: a slow host's late
    // answers still count; 0 keeps each request's own time-out.
    KXLidar(kx::net::Channel& channel, net::KXLidarProtocol& protocol,
            std::chrono::milliseconds leastAnswerWait = std::chrono::milliseconds(0));
    ~KXLidar() override;

    // Resets the decoder and clears the scan-data event, then sends; no answer
    // awaited. A scan start has the channel expect data, any other command ends that.
    Result sendCommand(uint8_t code, const uint8_t* payload = nullptr, uint32_t length = 0);
    // Sends and waits for an answer of the shape (WaitForever: no limit; never
    // less than the least answer wait); with none, ResultTimeout, whatever else came.
    Result sendCommandAndWait(uint8_t code, const AnswerShape& expected, kx::net::MessagePtr& answer,
                              uint32_t timeoutMs, const uint8_t* payload = nullptr, uint32_t length = 0);
    // Answers dropped since construction: neither scan data nor of the shape a request waited for.
    uint64_t refusedAnswers() const { return refused_; }

    Result reset() override;
    Result stop();
    Result getHealth(HealthInfo& health);
    // Also kept as the cached device information.
    Result getDeviceInfo(DeviceInfo& info, uint32_t timeoutMs = deviceInfoTimeoutMs);
    DeviceInfo cachedDeviceInfo() const;
    Result getExtendedInfo(ExtendedInfo& info);
    // The defaults without a request for old firmware of the first families.
    Result getSampleDuration(SampleDurations& durations);
    Result getUltraParams(uint8_t (&params)[ultraParamsSize]);
    // The value: the answer's bytes after the repeated key.
    Result getLidarConf(uint32_t key, std::vector<uint8_t>& value, const uint8_t* parameter = nullptr,
                        uint32_t length = 0);
    // lidarResult: the lidar's own 32-bit result.
    Result setLidarConf(const uint8_t* data, uint32_t length, uint32_t& lidarResult);
    Result setIpConfig(const IpConfig& config, uint32_t& lidarResult);
    Result checkMotorControlSupport(bool& supported);
    Result setMotorPower(uint16_t power);
    Result setMotorSpeed(uint16_t rpm);

    Result getScanModeCount(uint16_t& count);
    Result getScanModeUsPerSample(uint16_t mode, float& usPerSample);
    Result getScanModeMaxDistance(uint16_t mode, float& metres);
    Result getScanModeAnswerType(uint16_t mode, uint8_t& answerType);
    Result getScanModeName(uint16_t mode, std::string& name);
    // At most size bytes of the value.
    Result getMacAddress(uint8_t* buffer, uint32_t size);
    Result checkConfigSupport(bool& supported);
    Result getTypicalScanMode(uint16_t& mode);
    // Keeps the modes read before a failure.
    Result getAllSupportedScanModes(std::vector<ScanMode>& modes);
    Result startScanExpress(bool force, uint16_t mode, ScanMode* used = nullptr);
    Result startScan(bool force, bool useTypicalMode, ScanMode* used = nullptr);

    Result grabScanData(ScanSample* destination, uint32_t& count) { return scan_.grabScanData(destination, count); }
    ScanDecoder& scan() { return scan_; }

private:
    // Decode thread.
    int onAnswer(uint32_t id, kx::net::MessageEvents& source, kx::net::MessagePtr& answer);
    // The link went: a waiting request ends at once rather than at its time-out.
    int onLinkLost(uint32_t id, kx::net::MessageEvents& source, kx::net::MessagePtr& none);
    Result sendPaused(uint8_t code, const uint8_t* payload, uint32_t length);
    Result typicalScanMode(bool confSupport, uint16_t& mode);
    // The four mode keys into mode; ResultBadAnswer on any failure.
    Result readScanMode(uint16_t id, ScanMode& mode);
    // getLidarConf for a value of at least valueSize bytes.
    Result readConf(uint32_t key, uint32_t valueSize, std::vector<uint8_t>& value, const uint8_t* parameter = nullptr,
                    uint32_t length = 0);
    Result getModeValue(uint32_t key, uint16_t mode, std::vector<uint8_t>& value, uint32_t valueSize);
    // A value of at least 2 bytes, its first 16-bit word.
    Result getConfWord(uint32_t key, uint16_t& word);

    kx::net::Channel& channel_;
    net::KXLidarProtocol& protocol_;
    const std::chrono::milliseconds leastAnswerWait_;
    kx::net::ControlEndpoint control_;
    sync::Event scanDataEvent_;
    sync::Event answerEvent_;
    mutable sync::BinaryLock lock_;
    AnswerShape expected_;
    kx::net::MessagePtr lastAnswer_;
    std::atomic<uint64_t> refused_{0};
    // Since the last scan start, until a stop or reset: the channel expects data.
    std::atomic<bool> scanning_{false};
    kx::ev::AbsEventHandler<kx::net::MessagePtr&>* answerHandler_ = nullptr;
    kx::ev::AbsEventHandler<kx::net::MessagePtr&>* lostHandler_ = nullptr;
    std::atomic<bool> linkLost_{false};
    SampleDurations defaultDurations_{defaultSampleDurationUs, defaultSampleDurationUs};
    DeviceInfo deviceInfo_;
    ScanDecoder scan_{lock_, scanDataEvent_, *this};
};

} // namespace kx::applet::kxlidar::drv
