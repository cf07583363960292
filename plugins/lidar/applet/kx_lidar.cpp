#include "lidar/applet/kx_lidar.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace kx::applet::kxlidar::drv {

using kx::net::Message;
using kx::net::MessagePtr;

namespace {

constexpr auto commandPause = std::chrono::milliseconds(10);

// A configuration request: the 32-bit key, then the bytes.
std::vector<uint8_t> confRequest(uint32_t key, const uint8_t* bytes, uint32_t length)
{
    std::vector<uint8_t> request(4 + length);
    writeLong(key, request.data());
    std::copy(bytes, bytes + length, request.begin() + 4);
    return request;
}

} // namespace

KXLidar::KXLidar(kx::net::Channel& channel, net::KXLidarProtocol& protocol,
                 std::chrono::milliseconds leastAnswerWait)
    : channel_(channel), protocol_(protocol), leastAnswerWait_(leastAnswerWait)
{
    setControlEndpoint(&control_);
    auto* handler = new kx::ev::EventHandler<KXLidar, MessagePtr&>(kx::net::Channel::messageReceived, this,
                                                                     &KXLidar::onAnswer);
    if (channel_.subscribe(handler)) {
        answerHandler_ = handler;
    } else {
        delete handler;
    }
}

KXLidar::~KXLidar()
{
    if (answerHandler_) channel_.unsubscribe(answerHandler_);
}

Result KXLidar::sendCommand(uint8_t code, const uint8_t* payload, uint32_t length)
{
    {
        std::lock_guard<sync::BinaryLock> guard(lock_);
        protocol_.resetLocked();
        scanDataEvent_.reset();
    }
    scanning_ = code == commandScan || code == commandForceScan || code == commandExpressScan;
    channel_.expectData(scanning_);
    return channel_.sendAndWait(std::make_shared<Message>(code, payload, length));
}

Result KXLidar::sendCommandAndWait(uint8_t code, const AnswerShape& expected, MessagePtr& answer,
                                   uint32_t timeoutMs, const uint8_t* payload, uint32_t length)
{
    auto request = std::make_shared<Message>(code, payload, length);
    {
        std::lock_guard<sync::BinaryLock> guard(lock_);
        protocol_.resetLocked();
        answerEvent_.reset();
        expected_ = expected;
    }
    channel_.expectData(true);
    const Result sent = channel_.sendAndWait(request);
    const auto least = static_cast<uint32_t>(std::min<int64_t>(leastAnswerWait_.count(), WaitForever));
    const bool answered = sent >= 0 && answerEvent_.wait(std::max(timeoutMs, least));
    channel_.expectData(scanning_);
    if (sent < 0) return sent;
    if (!answered) return ResultTimeout;
    std::lock_guard<sync::BinaryLock> guard(lock_);
    answer = lastAnswer_;
    return ResultOk;
}

int KXLidar::onAnswer(uint32_t, kx::net::MessageEvents&, MessagePtr& answer)
{
    if (!answer || scan_.decodeAnswer(answer->type(), answer->data(), answer->length())) return 0;
    std::lock_guard<sync::BinaryLock> guard(lock_);
    // The expectation stays set: a repeated answer replaces the stored one.
    if (expected_.accepts(answer->type(), answer->data(), answer->length())) {
        lastAnswer_ = answer;
        answerEvent_.set();
    } else {
        ++refused_;
    }
    return 0;
}

Result KXLidar::reset()
{
    return sendCommand(commandReset);
}

Result KXLidar::stop()
{
    return sendCommand(commandStop);
}

Result KXLidar::getHealth(HealthInfo& health)
{
    MessagePtr answer;
    const Result result = sendCommandAndWait(commandHealth, healthAnswer, answer, shortTimeoutMs);
    if (result != ResultOk) return result;
    health.status = answer->data()[0];
    health.errorCode = readWord(answer->data() + 1);
    return ResultOk;
}

Result KXLidar::getDeviceInfo(DeviceInfo& info, uint32_t timeoutMs)
{
    MessagePtr answer;
    const Result result = sendCommandAndWait(commandDeviceInfo, deviceInfoAnswer, answer, timeoutMs);
    if (result != ResultOk) return result;
    info = DeviceInfo::read(answer->data());
    std::lock_guard<sync::BinaryLock> guard(lock_);
    deviceInfo_ = info;
    return ResultOk;
}

DeviceInfo KXLidar::cachedDeviceInfo() const
{
    std::lock_guard<sync::BinaryLock> guard(lock_);
    return deviceInfo_;
}

Result KXLidar::getExtendedInfo(ExtendedInfo& info)
{
    MessagePtr answer;
    const Result result = sendCommandAndWait(commandExtendedInfo, extendedInfoAnswer, answer, extendedInfoTimeoutMs);
    if (result != ResultOk) return result;
    std::copy(answer->data(), answer->data() + ExtendedInfo::size, info.bytes);
    return ResultOk;
}

Result KXLidar::getSampleDuration(SampleDurations& durations)
{
    durations = defaultDurations_;
    DeviceInfo info;
    const Result result = getDeviceInfo(info);
    if (result != ResultOk) return result;
    if (info.firmwareVersion < expressFirmware && info.modelMajor() <= 5) return ResultOk;
    MessagePtr answer;
    const Result asked = sendCommandAndWait(commandSampleDuration, sampleDurationAnswer, answer, confTimeoutMs);
    if (asked != ResultOk) return asked;
    durations.standard = readWord(answer->data());
    durations.express = readWord(answer->data() + 2);
    return ResultOk;
}

Result KXLidar::getUltraParams(uint8_t (&params)[ultraParamsSize])
{
    MessagePtr answer;
    const Result result = sendCommandAndWait(commandUltraParams, ultraParamsAnswer, answer, confTimeoutMs);
    if (result != ResultOk) return result;
    std::copy(answer->data(), answer->data() + ultraParamsSize, params);
    return ResultOk;
}

Result KXLidar::getLidarConf(uint32_t key, std::vector<uint8_t>& value, const uint8_t* parameter, uint32_t length)
{
    return readConf(key, 0, value, parameter, length);
}

Result KXLidar::readConf(uint32_t key, uint32_t valueSize, std::vector<uint8_t>& value, const uint8_t* parameter,
                         uint32_t length)
{
    const std::vector<uint8_t> request = confRequest(key, parameter, length);
    MessagePtr answer;
    const Result result = sendCommandAndWait(commandGetConf, getConfAnswer(key, valueSize), answer, confTimeoutMs,
                                             request.data(), static_cast<uint32_t>(request.size()));
    if (result != ResultOk) return result;
    value.assign(answer->data() + 4, answer->data() + answer->length());
    return ResultOk;
}

Result KXLidar::setLidarConf(const uint8_t* data, uint32_t length, uint32_t& lidarResult)
{
    const std::vector<uint8_t> request = confRequest(keySetConf, data, length);
    MessagePtr answer;
    const Result result = sendCommandAndWait(commandSetConf, setConfAnswer, answer, confTimeoutMs, request.data(),
                                             static_cast<uint32_t>(request.size()));
    if (result != ResultOk) return result;
    lidarResult = readLong(answer->data() + 4);
    return ResultOk;
}

Result KXLidar::setIpConfig(const IpConfig& config, uint32_t& lidarResult)
{
    uint8_t data[12];
    writeLong(config.address, data);
    writeLong(config.mask, data + 4);
    writeLong(config.gateway, data + 8);
    return setLidarConf(data, sizeof data, lidarResult);
}

Result KXLidar::checkMotorControlSupport(bool& supported)
{
    const uint8_t request[4] = {0, 0, 0, 0};
    MessagePtr answer;
    const Result result =
        sendCommandAndWait(commandMotorSupport, motorSupportAnswer, answer, shortTimeoutMs, request, sizeof request);
    if (result != ResultOk) return result;
    supported = readLong(answer->data()) & 1;
    return ResultOk;
}

Result KXLidar::sendPaused(uint8_t code, const uint8_t* payload, uint32_t length)
{
    // Straight to the channel: a motor change does not end a running scan stream.
    const Result result = channel_.sendAndWait(std::make_shared<Message>(code, payload, length));
    std::this_thread::sleep_for(commandPause);
    return result;
}

Result KXLidar::setMotorPower(uint16_t power)
{
    uint8_t value[2];
    writeWord(power, value);
    return sendPaused(commandMotorPower, value, sizeof value);
}

Result KXLidar::setMotorSpeed(uint16_t rpm)
{
    uint8_t value[2];
    writeWord(rpm, value);
    return sendPaused(commandMotorSpeed, value, sizeof value);
}

} // namespace kx::applet::kxlidar::drv
