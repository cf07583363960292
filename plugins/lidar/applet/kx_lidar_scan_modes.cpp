// Scan mode discovery and scan start of the lidar driver.
#include "lidar/applet/kx_lidar.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace kx::applet::kxlidar::drv {

namespace {

constexpr float builtInMaxDistance = 16.0f;
constexpr uint8_t standardAnswer = ScanDecoder::answerStandardNodes;
constexpr uint8_t expressAnswer = ScanDecoder::answerExpressCapsules;

// Describes a mode of a lidar that answers no configuration keys: id 0 is the standard mode, any
// other id the express one.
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

// The mode number goes along as a two-byte parameter. valueSize is the least length accepted, so
// callers may read that many bytes without a check of their own.
Result KXLidar::getModeValue(uint32_t key, uint16_t mode, std::vector<uint8_t>& value, uint32_t valueSize)
{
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
    // The value is in 1/256 microsecond: 32256 gives 126.0. On failure the caller's variable keeps
    // its old value.
    if (result == ResultOk) usPerSample = static_cast<float>(readLong(value.data())) / 256.0f;
    return result;
}

Result KXLidar::getScanModeMaxDistance(uint16_t mode, float& metres)
{
    std::vector<uint8_t> value;
    const Result result = getModeValue(keyModeMaxDistance, mode, value, 4);
    // Also in 1/256 units, but the shift drops the fraction: 6528 gives 25, not 25.5.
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
    const size_t size = std::min<size_t>(value.size(), ScanMode::maxNameSize);
    const auto* text = reinterpret_cast<const char*>(value.data());
    // The text need not end in a NUL, so the search for one stops at the value's end or at 64
    // bytes, whichever comes first.
    name.assign(text, strnlen(text, size));
    return ResultOk;
}

Result KXLidar::getMacAddress(uint8_t* buffer, uint32_t size)
{
    std::vector<uint8_t> value;
    const Result result = readConf(keyMacAddress, 1, value);
    if (result != ResultOk) return result;
    // A value shorter than the buffer leaves the rest of the buffer untouched, and the caller is
    // not told how many bytes were written.
    std::copy(value.begin(), value.begin() + std::min<size_t>(size, value.size()), buffer);
    return ResultOk;
}

Result KXLidar::checkConfigSupport(bool& supported)
{
    supported = false;
    DeviceInfo info;
    Result result = getDeviceInfo(info);
    if (result != ResultOk) return result;
    // A model byte of 0x61 has family 6 and passes whatever its firmware.
    if (info.modelMajor() > 5) {
        supported = true;
        return ResultOk;
    }
    result = getDeviceInfo(info);
    if (result != ResultOk) return result;
    // The version compares as one number, major byte first: 1.24 is 0x0118 = 280 and passes, 1.23
    // is 279 and does not.
    supported = info.firmwareVersion >= confFirmware;
    return ResultOk;
}

// Takes the result of checkConfigSupport as an argument, so that a caller which already has it
// need not ask the lidar again.
Result KXLidar::typicalScanMode(bool confSupport, uint16_t& mode)
{
    if (confSupport) return getConfWord(keyTypicalMode, mode);
    DeviceInfo info;
    const Result result = getDeviceInfo(info);
    if (result != ResultOk) return result;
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
    // Cleared first so that nothing of an earlier mode remains. The reads stop at the first
    // failure, which leaves the later fields at their defaults.
    mode = ScanMode();
    mode.id = id;
    if (getScanModeUsPerSample(id, mode.usPerSample) != ResultOk ||
        getScanModeMaxDistance(id, mode.maxDistance) != ResultOk ||
        getScanModeAnswerType(id, mode.answerType) != ResultOk || getScanModeName(id, mode.name) != ResultOk) {
        return ResultBadAnswer;
    }
    return ResultOk;
}

Result KXLidar::getAllSupportedScanModes(std::vector<ScanMode>& modes)
{
    bool confSupport = false;
    const Result result = checkConfigSupport(confSupport);
    if (result != ResultOk) return result;
    if (confSupport) {
        uint16_t count = 0;
        if (getScanModeCount(count) != ResultOk) return ResultBadAnswer;
        // Mode ids run from 0 to count - 1, with four requests each: 3 modes take 12. Modes are
        // appended, so whatever the caller's vector already held stays, and a mode goes in only
        // once all its fields are read.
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
    modes.push_back(builtInMode(0, durations.standard));
    if (info.firmwareVersion >= expressFirmware) modes.push_back(builtInMode(1, durations.express));
    return ResultOk;
}

// Settles the mode's record first, from the lidar's keys or from the built-in values, then lets
// its answer type decide how to start. All requests for this come before the scan command, as each
// command resets the protocol decoder.
Result KXLidar::startScanExpress(bool force, uint16_t id, ScanMode* used)
{
    bool confSupport = false;
    if (checkConfigSupport(confSupport) != ResultOk) return ResultBadAnswer;
    ScanMode mode;
    mode.id = id;
    if (confSupport) {
        if (readScanMode(id, mode) != ResultOk) return ResultBadAnswer;
    } else if (id == 0) {
        // The answer type is enough here, since startScan makes its own record.
        mode.answerType = standardAnswer;
    } else {
        SampleDurations durations;
        if (getSampleDuration(durations) != ResultOk) return ResultBadAnswer;
        mode = builtInMode(id, durations.express);
    }
    // Passing false for the typical mode keeps startScan from calling back into this method. Only
    // this path uses force.
    if (mode.answerType == standardAnswer) return startScan(force, false, used);

    uint8_t payload[5] = {0, 0, 0, 0, 0};
    if (mode.answerType == ScanDecoder::answerUltraCapsules) {
        payload[0] = static_cast<uint8_t>(id);
        uint8_t params[ultraParamsSize];
        // Failing to read the parameters does not stop the scan; the defaults take their place.
        scan_.setUltraParams(getUltraParams(params) == ResultOk ? params : defaultUltraParams);
        scan_.computeUltraDistanceConstant();
    }
    // The cast drops the fraction: 31.75 becomes 31.
    scan_.setSampleDuration(static_cast<uint64_t>(mode.usPerSample));
    // The scan decoder must be ready before the command goes out, because answers arrive on
    // another thread and may come before sendCommand returns.
    scan_.resetForScan(true);
    // Filled in before sending, so it is set even when the send fails.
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
            uint16_t typical = 0;
            if (typicalScanMode(true, typical) != ResultOk) return ResultBadAnswer;
            return startScanExpress(force, typical, used);
        }
        DeviceInfo info;
        const Result result = getDeviceInfo(info);
        if (result != ResultOk) return result;
        // Without configuration keys mode 1 is the built-in express mode, whose start does not
        // look at force. Older firmware falls through to the standard scan below.
        if (info.firmwareVersion >= expressFirmware) return startScanExpress(false, 1, used);
    } else if (confSupport) {
        if (readScanMode(0, mode) != ResultOk) return ResultBadAnswer;
    }
    // With configuration keys the record was read from the lidar above; otherwise it is built from
    // the standard sample duration.
    if (!confSupport) {
        SampleDurations durations;
        if (getSampleDuration(durations) != ResultOk) return ResultBadAnswer;
        mode = builtInMode(0, durations.standard);
    }
    // As in the express start, the decoder is prepared before the lidar can send data.
    scan_.resetForScan(false);
    scan_.setSampleDuration(static_cast<uint64_t>(mode.usPerSample));
    if (used) *used = mode;
    const Result result = sendCommand(force ? commandForceScan : commandScan);
    if (result == ResultOk) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return result;
}

} // namespace kx::applet::kxlidar::drv
