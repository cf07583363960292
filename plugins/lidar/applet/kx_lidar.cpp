/*
 * Sends commands to the lidar and turns its answers into values. sendCommandAndWait arms the
 * expected answer, sends, and blocks until onAnswer, called by the channel, stores a match or the
 * wait ends. There is one slot for the expectation and one for the answer, both under lock_, so
 * only one request can be outstanding at a time. The getters read payloads at fixed offsets and
 * rely on the answer shape for the length. Starting a scan first queries the mode, then prepares
 * scan_, and sends the start command last.
 */
#include "lidar/applet/kx_lidar.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace kx::applet::kxlidar::drv {

using kx::net::Message;
using kx::net::MessagePtr;

namespace {

// The time setMotorPower and setMotorSpeed hold the caller after their command.
constexpr auto commandPause = std::chrono::milliseconds(10);

// A configuration request: the 32-bit key, then the bytes.
std::vector<uint8_t> confRequest(uint32_t key, const uint8_t* bytes, uint32_t length)
{
    std::vector<uint8_t> request(4 + length);
    writeLong(key, request.data());
    std::copy(bytes, bytes + length, request.begin() + 4);
    return request;
}

// In metres, for modes the lidar cannot be asked about.
constexpr float builtInMaxDistance = 16.0f;
constexpr uint8_t standardAnswer = ScanDecoder::answerStandardNodes;
constexpr uint8_t expressAnswer = ScanDecoder::answerExpressCapsules;

// Id 0 is the standard mode; any other id is described as express and keeps its number.
ScanMode builtInMode(uint16_t id, uint16_t usPerSample)
{
    ScanMode mode;
    mode.id = id;
    mode.usPerSample = usPerSample;
    mode.maxDistance = builtInMaxDistance;
    mode.answerType = id == 0 ? standardAnswer : expressAnswer;
    mode.name = id == 0 ? "Standard" : "Express";
    return mode;
}

} // namespace

KXLidar::KXLidar(kx::net::Channel& channel, net::KXLidarProtocol& protocol,
                 std::chrono::milliseconds leastAnswerWait)
    : channel_(channel), protocol_(protocol), leastAnswerWait_(leastAnswerWait)
{
    setControlEndpoint(&control_);
    auto* handler = new kx::ev::EventHandler<KXLidar, MessagePtr&>(kx::net::Channel::messageReceived, this,
                                                                     &KXLidar::onAnswer);
    // A handler the channel refuses is deleted here and not recorded, so the destructor has
    // nothing to unsubscribe for it.
    if (channel_.subscribe(handler)) {
        answerHandler_ = handler;
    } else {
        delete handler;
    }
    auto* lost = new kx::ev::EventHandler<KXLidar, MessagePtr&>(kx::net::Channel::linkLost, this, &KXLidar::onLinkLost);
    if (channel_.subscribe(lost)) {
        lostHandler_ = lost;
    } else {
        delete lost;
    }
    // Lost before the handler came: no event follows.
    if (channel_.stateFlags() & kx::net::Channel::linkLostFlag) linkLost_ = true;
}

KXLidar::~KXLidar()
{
    // The handlers point at this object, so the channel must let go of them before it is gone.
    if (answerHandler_) channel_.unsubscribe(answerHandler_);
    if (lostHandler_) channel_.unsubscribe(lostHandler_);
}

int KXLidar::onLinkLost(uint32_t, kx::net::MessageEvents&, MessagePtr&)
{
    // The flag is set before the event, so a request woken by it sees the lost link and does not
    // take the wake-up for an answer.
    linkLost_ = true;
    answerEvent_.set();
    return 0;
}

// For commands whose answer is not awaited: the result only tells how the sending went.
Result KXLidar::sendCommand(uint8_t code, const uint8_t* payload, uint32_t length)
{
    {
        std::lock_guard<sync::BinaryLock> guard(lock_);
        protocol_.resetLocked();
        scanDataEvent_.reset();
    }
    // Any command but the three scan starts, such as stop or reset, marks the scan as ended, and
    // the channel no longer expects data.
    scanning_ = code == commandScan || code == commandForceScan || code == commandExpressScan;
    channel_.expectData(scanning_);
    return channel_.sendAndWait(std::make_shared<Message>(code, payload, length));
}

// On anything but ResultOk, answer is left untouched, so callers must check the result before
// reading it.
Result KXLidar::sendCommandAndWait(uint8_t code, const AnswerShape& expected, MessagePtr& answer,
                                   uint32_t timeoutMs, const uint8_t* payload, uint32_t length)
{
    auto request = std::make_shared<Message>(code, payload, length);
    {
        // The expectation is armed before the request goes out, so even an immediate answer is
        // caught, and a signal left from an earlier request is cleared.
        std::lock_guard<sync::BinaryLock> guard(lock_);
        protocol_.resetLocked();
        answerEvent_.reset();
        expected_ = expected;
    }
    // After the reset: a link lost from here on still ends the wait.
    if (linkLost_) return ResultFailed;
    // Capped before the narrowing to 32 bits, so a huge setting cannot turn into a short wait.
    const auto least = static_cast<uint32_t>(std::min<int64_t>(leastAnswerWait_.count(), WaitForever));
    // The caller's time-out can only be lengthened: 200 ms with a least wait of 500 ms becomes 500
    // ms.
    const uint32_t waitMs = std::max(timeoutMs, least);
    // A limited wait ends by its own time-out: a lidar that does not know the
    // command stays silent, and the silence watch, had it the same deadline,
    // would call that a lost link on whichever thread woke first.
    if (waitMs == WaitForever) channel_.expectData(true);
    const Result sent = channel_.sendAndWait(request);
    // A failed send skips the wait.
    const bool answered = sent >= 0 && answerEvent_.wait(waitMs);
    // Back to what the scan state asks for: a running scan still expects data after this request.
    channel_.expectData(scanning_);
    if (sent < 0) return sent;
    // Tested before the time-out and the answer, because onLinkLost sets the same event.
    if (linkLost_) return ResultFailed;
    if (!answered) return ResultTimeout;
    // A repeated answer may be replacing lastAnswer_ at this moment, so it is copied under the
    // lock.
    std::lock_guard<sync::BinaryLock> guard(lock_);
    answer = lastAnswer_;
    return ResultOk;
}

int KXLidar::onAnswer(uint32_t, kx::net::MessageEvents&, MessagePtr& answer)
{
    // Scan data is offered to the decoder first and, when taken, never reaches the waiting
    // request. This runs before lock_ is taken.
    if (!answer || scan_.decodeAnswer(answer->type(), answer->data(), answer->length())) return 0;
    std::lock_guard<sync::BinaryLock> guard(lock_);
    // The expectation stays set: a repeated answer replaces the stored one.
    if (expected_.accepts(answer->type(), answer->data(), answer->length())) {
        lastAnswer_ = answer;
        protocol_.answerTaken();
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
    // The status is byte 0, the error code the little-endian word after it.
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
    // Each successful query refreshes the copy that cachedDeviceInfo returns without asking the
    // lidar. The lock is taken only now, as sendCommandAndWait takes it itself.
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
    // The defaults go in first, so they are what the caller holds if a later step fails.
    durations = defaultDurations_;
    DeviceInfo info;
    const Result result = getDeviceInfo(info);
    if (result != ResultOk) return result;
    // Older firmware on models up to major 5 is not asked; the defaults count as a success.
    if (info.firmwareVersion < expressFirmware && info.modelMajor() <= 5) return ResultOk;
    MessagePtr answer;
    const Result asked = sendCommandAndWait(commandSampleDuration, sampleDurationAnswer, answer, confTimeoutMs);
    if (asked != ResultOk) return asked;
    durations.standard = readWord(answer->data());
    durations.express = readWord(answer->data() + 2);
    return ResultOk;
}

// params is written only on success; startScanExpress uses the default parameters when this fails.
Result KXLidar::getUltraParams(uint8_t (&params)[ultraParamsSize])
{
    MessagePtr answer;
    const Result result = sendCommandAndWait(commandUltraParams, ultraParamsAnswer, answer, confTimeoutMs);
    if (result != ResultOk) return result;
    std::copy(answer->data(), answer->data() + ultraParamsSize, params);
    return ResultOk;
}

// Passes 0 for the value size, where the typed getters name the size they are about to read.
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
    // The repeated key is cut off: an 8-byte payload leaves a 4-byte value.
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
    // The return value tells that an answer came; the lidar's own verdict is this word after the
    // key.
    lidarResult = readLong(answer->data() + 4);
    return ResultOk;
}

Result KXLidar::setIpConfig(const IpConfig& config, uint32_t& lidarResult)
{
    // Three 32-bit values in the order address, mask, gateway.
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
    // Only bit 0 of the answer tells of support; the other bits are ignored.
    supported = readLong(answer->data()) & 1;
    return ResultOk;
}

Result KXLidar::sendPaused(uint8_t code, const uint8_t* payload, uint32_t length)
{
    // Straight to the channel: a motor change does not end a running scan stream.
    const Result result = channel_.sendAndWait(std::make_shared<Message>(code, payload, length));
    // The pause also follows a failed send.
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

Result KXLidar::getModeValue(uint32_t key, uint16_t mode, std::vector<uint8_t>& value, uint32_t valueSize)
{
    // Per-mode values are asked for with the mode number as a two-byte parameter after the key.
    uint8_t parameter[2];
    writeWord(mode, parameter);
    return readConf(key, valueSize, value, parameter, sizeof parameter);
}

Result KXLidar::getConfWord(uint32_t key, uint16_t& word)
{
    std::vector<uint8_t> value;
    const Result result = readConf(key, 2, value);
    if (result != ResultOk) return result;
    word = readWord(value.data());
    return ResultOk;
}

Result KXLidar::getScanModeCount(uint16_t& count)
{
    return getConfWord(keyModeCount, count);
}

Result KXLidar::getScanModeUsPerSample(uint16_t mode, float& usPerSample)
{
    std::vector<uint8_t> value;
    const Result result = getModeValue(keyModeUsPerSample, mode, value, 4);
    // The lidar sends 1/256 µs: 8064 is 31.5 µs.
    if (result == ResultOk) usPerSample = static_cast<float>(readLong(value.data())) / 256.0f;
    return result;
}

Result KXLidar::getScanModeMaxDistance(uint16_t mode, float& metres)
{
    std::vector<uint8_t> value;
    const Result result = getModeValue(keyModeMaxDistance, mode, value, 4);
    // Also in 1/256, but the fraction is dropped: 4224, which is 16.5 m, becomes 16.
    if (result == ResultOk) metres = static_cast<float>(readLong(value.data()) >> 8);
    return result;
}

Result KXLidar::getScanModeAnswerType(uint16_t mode, uint8_t& answerType)
{
    std::vector<uint8_t> value;
    const Result result = getModeValue(keyModeAnswerType, mode, value, 1);
    if (result == ResultOk) answerType = value[0];
    return result;
}

Result KXLidar::getScanModeName(uint16_t mode, std::string& name)
{
    std::vector<uint8_t> value;
    const Result result = getModeValue(keyModeName, mode, value, 1);
    if (result != ResultOk) return result;
    // The name ends at the first zero byte, the end of the value or maxNameSize, whichever comes
    // first, so it needs no terminator.
    const size_t size = std::min<size_t>(value.size(), ScanMode::maxNameSize);
    const auto* text = reinterpret_cast<const char*>(value.data());
    name.assign(text, strnlen(text, size));
    return ResultOk;
}

Result KXLidar::getMacAddress(uint8_t* buffer, uint32_t size)
{
    std::vector<uint8_t> value;
    const Result result = readConf(keyMacAddress, 1, value);
    if (result != ResultOk) return result;
    // Copies at most size bytes; a shorter value leaves the rest of the buffer as it was.
    std::copy(value.begin(), value.begin() + std::min<size_t>(size, value.size()), buffer);
    return ResultOk;
}

Result KXLidar::checkConfigSupport(bool& supported)
{
    supported = false;
    DeviceInfo info;
    Result result = getDeviceInfo(info);
    if (result != ResultOk) return result;
    // Models above major 5 support configuration whatever their firmware; the others need at least
    // confFirmware.
    if (info.modelMajor() > 5) {
        supported = true;
        return ResultOk;
    }
    result = getDeviceInfo(info);
    if (result != ResultOk) return result;
    supported = info.firmwareVersion >= confFirmware;
    return ResultOk;
}

Result KXLidar::typicalScanMode(bool confSupport, uint16_t& mode)
{
    if (confSupport) return getConfWord(keyTypicalMode, mode);
    DeviceInfo info;
    const Result result = getDeviceInfo(info);
    if (result != ResultOk) return result;
    // Without configuration queries the model decides: major 6 gives mode 2, major 4 gives mode 1.
    mode = info.modelMajor() > 5 ? 2 : 1;
    return ResultOk;
}

Result KXLidar::getTypicalScanMode(uint16_t& mode)
{
    bool confSupport = false;
    const Result result = checkConfigSupport(confSupport);
    return result != ResultOk ? result : typicalScanMode(confSupport, mode);
}

Result KXLidar::readScanMode(uint16_t id, ScanMode& mode)
{
    mode = ScanMode();
    mode.id = id;
    // The queries stop at the first failure, whatever its kind, and leave the mode partly filled.
    if (getScanModeUsPerSample(id, mode.usPerSample) != ResultOk ||
        getScanModeMaxDistance(id, mode.maxDistance) != ResultOk ||
        getScanModeAnswerType(id, mode.answerType) != ResultOk || getScanModeName(id, mode.name) != ResultOk) {
        return ResultBadAnswer;
    }
    return ResultOk;
}

// Modes are appended to what the list already holds, and a failure midway leaves those read so far
// in it.
Result KXLidar::getAllSupportedScanModes(std::vector<ScanMode>& modes)
{
    bool confSupport = false;
    const Result result = checkConfigSupport(confSupport);
    if (result != ResultOk) return result;
    if (confSupport) {
        uint16_t count = 0;
        if (getScanModeCount(count) != ResultOk) return ResultBadAnswer;
        for (uint16_t id = 0; id < count; ++id) {
            ScanMode mode;
            if (readScanMode(id, mode) != ResultOk) return ResultBadAnswer;
            modes.push_back(mode);
        }
        return ResultOk;
    }
    SampleDurations durations;
    DeviceInfo info;
    if (getSampleDuration(durations) != ResultOk || getDeviceInfo(info) != ResultOk) return ResultBadAnswer;
    // Without configuration support the list is made up: standard always, express only from
    // expressFirmware on.
    modes.push_back(builtInMode(0, durations.standard));
    if (info.firmwareVersion >= expressFirmware) modes.push_back(builtInMode(1, durations.express));
    return ResultOk;
}

Result KXLidar::startScanExpress(bool force, uint16_t id, ScanMode* used)
{
    bool confSupport = false;
    if (checkConfigSupport(confSupport) != ResultOk) return ResultBadAnswer;
    ScanMode mode;
    mode.id = id;
    if (confSupport) {
        if (readScanMode(id, mode) != ResultOk) return ResultBadAnswer;
    } else if (id == 0) {
        mode.answerType = standardAnswer;
    } else {
        SampleDurations durations;
        if (getSampleDuration(durations) != ResultOk) return ResultBadAnswer;
        mode = builtInMode(id, durations.express);
    }
    // Passing false for the typical mode keeps startScan from coming back here, so the two methods
    // cannot call each other endlessly.
    if (mode.answerType == standardAnswer) return startScan(force, false, used);

    uint8_t payload[5] = {0, 0, 0, 0, 0};
    // Only an ultra mode puts its id into the payload; other capsule modes send five zeros.
    if (mode.answerType == ScanDecoder::answerUltraCapsules) {
        payload[0] = static_cast<uint8_t>(id);
        uint8_t params[ultraParamsSize];
        // The parameters must be set before the distance constant is computed from them. A lidar
        // that does not answer gets the defaults, so the scan still starts.
        scan_.setUltraParams(getUltraParams(params) == ResultOk ? params : defaultUltraParams);
        scan_.computeUltraDistanceConstant();
    }
    // The fraction is dropped: 31.5 µs becomes 31.
    scan_.setSampleDuration(static_cast<uint64_t>(mode.usPerSample));
    // The decoder is made ready before the command, since samples may arrive as soon as it is
    // sent.
    scan_.resetForScan(true);
    // Filled in before sending, so it is set even when the start then fails.
    if (used) *used = mode;
    const Result result = sendCommand(commandExpressScan, payload, sizeof payload);
    if (result == ResultOk) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return result;
}

Result KXLidar::startScan(bool force, bool useTypicalMode, ScanMode* used)
{
    bool confSupport = false;
    if (checkConfigSupport(confSupport) != ResultOk) return ResultBadAnswer;
    ScanMode mode;
    if (useTypicalMode) {
        if (confSupport) {
            // The lidar names its typical mode; if that one gives standard answers,
            // startScanExpress returns here with useTypicalMode false.
            uint16_t typical = 0;
            if (typicalScanMode(true, typical) != ResultOk) return ResultBadAnswer;
            return startScanExpress(force, typical, used);
        }
        DeviceInfo info;
        const Result result = getDeviceInfo(info);
        if (result != ResultOk) return result;
        if (info.firmwareVersion >= expressFirmware) return startScanExpress(false, 1, used);
    } else if (confSupport) {
        if (readScanMode(0, mode) != ResultOk) return ResultBadAnswer;
    }
    // Reached for a plain standard scan, and for a typical one when the firmware is too old for
    // express.
    if (!confSupport) {
        SampleDurations durations;
        if (getSampleDuration(durations) != ResultOk) return ResultBadAnswer;
        mode = builtInMode(0, durations.standard);
    }
    scan_.resetForScan(false);
    scan_.setSampleDuration(static_cast<uint64_t>(mode.usPerSample));
    if (used) *used = mode;
    const Result result = sendCommand(force ? commandForceScan : commandScan);
    if (result == ResultOk) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return result;
}

} // namespace kx::applet::kxlidar::drv
