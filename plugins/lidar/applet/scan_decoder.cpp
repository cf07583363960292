/*
 * Routes each answer by type and rebuilds its records from a byte stream in which a node, capsule
 * or frame may be split across payloads: frame_ holds the bytes so far and decodeIndex_ their
 * number. Finished records become samples in decoded_ and reach the revolution buffers through
 * pushRun and pushLocked, which swaps the buffers on a start sample. The stream decoders apply a
 * pending reset first, and those for capsules and frames then push the waiting nodes, because they
 * reuse decoded_. Auxiliary answers go straight to publish, and lastDataType_ tells grabScanData
 * which kind came last.
 */
#include "lidar/applet/scan_decoder.h"

#include <boost/crc.hpp>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

namespace kx::applet::kxlidar::drv {

namespace {

constexpr uint8_t frameSync = 0xA5;
constexpr uint32_t frameSamplesOffset = 9;
// The samples end here: 9 + 96 * 8 = 777. The four CRC bytes after them complete the 781 of
// frameSize.
constexpr uint32_t frameCrcOffset = 777;
constexpr uint32_t record6Size = 6;
constexpr uint32_t record400Size = 400;

// The standard CRC-32 over bytes 0-776 followed by three zero bytes.
bool frameCrcOk(const uint8_t* frame)
{
    boost::crc_32_type crc;
    crc.process_bytes(frame, frameCrcOffset);
    const uint8_t padding[3] = {0, 0, 0};
    crc.process_bytes(padding, sizeof padding);
    return crc.checksum() == readLong(frame + frameCrcOffset);
}

// Byte 0 of a standard node carries the start flag and its inverse, byte 1 a set check bit.
bool startByteOk(uint8_t byte)
{
    // The two low bits must differ: 0x01 and 0x02 pass, 0x00 and 0x03 fail.
    return (byte & 1) != ((byte >> 1) & 1);
}

bool checkByteOk(uint8_t byte)
{
    return (byte & 1) != 0;
}

uint32_t capsuleSize(uint8_t type)
{
    return type == ScanDecoder::answerUltraCapsules ? ultraCapsuleSize : expressCapsuleSize;
}

} // namespace

ScanDecoder::ScanDecoder(sync::BinaryLock& driverLock, sync::Event& scanDataEvent, kx::net::MessageEvents& events)
    : lock_(driverLock), scanDataEvent_(scanDataEvent), events_(events)
{
    for (auto& buffer : buffers_) buffer.reset(new ScanSample[capacity]);
    setUltraParams(defaultUltraParams);
}

bool ScanDecoder::decodeAnswer(uint8_t type, const uint8_t* payload, uint32_t length)
{
    switch (type) {
    case answerStandardNodes:
        decodeStandardNodes(payload, length);
        return true;
    case answerExpressCapsules:
    case answerDenseCapsules:
    case answerUltraCapsules:
        decodeCapsules(type, payload, length);
        return true;
    case answerSampleFrames:
        decodeSampleFrames(payload, length);
        return true;
    case answerWords:
        // Whole words only, and at most 4096 of them: a length of 7 publishes 6 bytes.
        publish(wordsReceived, dataWords, payload, std::min(length / 2, maxWords) * 2);
        return true;
    case answerRecord6:
        // A short record is dropped, yet the answer still counts as handled because its type is
        // known.
        if (length >= record6Size) publish(record6Received, dataRecord6, payload, record6Size);
        return true;
    case answerRecord400:
        if (length >= record400Size) publish(record400Received, dataRecord400, payload, record400Size);
        return true;
    default:
        return false;
    }
}

void ScanDecoder::decodeStandardNodes(const uint8_t* payload, uint32_t length)
{
    applyPendingReset();
    // Kept in locals: the byte stores into frame_ would make the compiler
    // reload members after each one.
    uint16_t index = decodeIndex_;
    uint32_t pending = pendingNodes_;
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t* node = frame_;
        // Taken only between nodes and with all five bytes present; otherwise the bytes are
        // gathered one by one in frame_, which carries a split node over to the next payload.
        if (index == 0 && length - i >= 5 && startByteOk(payload[i]) && checkByteOk(payload[i + 1])) {
            // A whole node in the payload is read where it lies.
            node = payload + i;
            // The loop's own increment adds the fifth byte.
            i += 4;
        } else {
            const uint8_t byte = payload[i];
            if (index == 0 && !startByteOk(byte)) continue;
            if (index == 1 && !checkByteOk(byte)) {
                index = 0;
                continue;
            }
            frame_[index++] = byte;
            if (index < 5) continue;
            index = 0;
        }
        // There is room here because pending goes back to 0 as soon as it reaches
        // ultraCapsuleSamples, the size of decoded_.
        ScanSample& sample = decoded_[pending++];
        // The shift drops the check bit and leaves 1/64 degrees: 90 degrees is 5760, which
        // sampleAngle turns into 5760 * 256 / 90 = 16384.
        sample.angle = sampleAngle(readWord(node + 1) >> 1);
        sample.distance = readWord(node + 3);
        sample.quality = node[0] & 0xFC;
        sample.flag = node[0] & 1;
        // Only a start sample completes a revolution, so the nodes before it
        // may wait for it: one taking of the lock per run of answers.
        if ((sample.flag & 1) || pending == ultraCapsuleSamples) pushRun(decoded_, std::exchange(pending, 0));
    }
    decodeIndex_ = index;
    pendingNodes_ = pending;
}

void ScanDecoder::pushPendingNodes()
{
    pushRun(decoded_, std::exchange(pendingNodes_, 0));
}

void ScanDecoder::decodeCapsules(uint8_t type, const uint8_t* payload, uint32_t length)
{
    applyPendingReset();
    // Must follow the reset, which discards nodes of the previous scan; pushed first, they would
    // land in the new scan's buffer.
    pushPendingNodes();
    const uint32_t size = capsuleSize(type);
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t byte = payload[i];
        // A capsule opens with the high nibbles 0xA and 0x5. Losing step also breaks the chain,
        // since the next good capsule need not follow the stored one.
        if (decodeIndex_ == 0 && (byte >> 4) != 0xA) {
            previousCapsule_ = false;
            continue;
        }
        if (decodeIndex_ == 1 && (byte >> 4) != 0x5) {
            decodeIndex_ = 0;
            previousCapsule_ = false;
            continue;
        }
        frame_[decodeIndex_++] = byte;
        if (decodeIndex_ < size) continue;
        decodeIndex_ = 0;
        if (!capsuleChecksumOk(frame_, size)) {
            previousCapsule_ = false;
            continue;
        }
        // The device marks the first capsule of a scan: it has no predecessor to be decoded with,
        // and whatever the filling buffer holds belongs to the scan before.
        if (capsuleStartWord(frame_) & newScanBit) {
            previousCapsule_ = false;
            scanStarted_ = false;
            std::lock_guard<sync::BinaryLock> guard(lock_);
            counts_[filling()] = 0;
        }
        decodeCapsule(type);
    }
}

// Samples come from a pair, the stored capsule and the one just received. The first capsule after
// a break in the chain therefore yields none and is only stored, and the output runs one capsule
// behind the input.
void ScanDecoder::decodeCapsule(uint8_t type)
{
    uint8_t* previous = type == answerExpressCapsules ? previousExpress_
                        : type == answerDenseCapsules ? previousDense_
                                                      : previousUltra_;
    const uint32_t size = capsuleSize(type);
    if (previousCapsule_) {
        if (type == answerExpressCapsules) {
            decodeExpressCapsule(previous, frame_, decoded_);
            pushRun(decoded_, expressCapsuleSamples);
        } else if (type == answerUltraCapsules) {
            decodeUltraCapsule(previous, frame_, ultraDistanceConstant_, ultraAngleParam_, decoded_);
            pushRun(decoded_, ultraCapsuleSamples);
        } else if (decodeDenseCapsule(previous, frame_, sampleDurationUs_, previousStart_, decoded_)) {
            // A scan begins at its first start sample.
            uint32_t first = 0;
            if (!scanStarted_) {
                while (first < denseCapsuleSamples && !(decoded_[first].flag & 1)) ++first;
                if (first < denseCapsuleSamples) scanStarted_ = true;
            }
            // If the start sample is at index 10, samples 0 to 9 are skipped; without one, first
            // equals denseCapsuleSamples and pushRun gets a count of 0, which it ignores.
            pushRun(decoded_ + first, denseCapsuleSamples - first);
        }
    }
    // Only after decoding, which still needs the older capsule in previous.
    std::memcpy(previous, frame_, size);
    previousCapsule_ = true;
}

void ScanDecoder::decodeSampleFrames(const uint8_t* payload, uint32_t length)
{
    applyPendingReset();
    pushPendingNodes();
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t byte = payload[i];
        if (decodeIndex_ == 0 && byte != frameSync) continue;
        frame_[decodeIndex_++] = byte;
        if (decodeIndex_ < frameSize) continue;
        decodeIndex_ = 0;
        // A damaged frame is dropped whole, and the search for frameSync resumes with the byte
        // after it.
        if (!frameCrcOk(frame_)) continue;
        for (uint32_t s = 0; s < frameSamples; ++s) {
            decoded_[s] = readSample(frame_ + frameSamplesOffset + s * sampleRecordSize);
        }
        pushRun(decoded_, frameSamples);
    }
}

void ScanDecoder::pushSample(const ScanSample& sample)
{
    pushSamples(&sample, 1);
}

void ScanDecoder::pushSamples(const ScanSample* samples, uint32_t count)
{
    pushPendingNodes();
    pushRun(samples, count);
}

void ScanDecoder::pushRun(const ScanSample* samples, uint32_t count)
{
    if (count == 0) return;
    std::unique_lock<sync::BinaryLock> guard(lock_);
    for (uint32_t i = 0; i < count; ++i) pushLocked(samples[i], guard);
}

// A start sample closes the filling buffer only if that holds something, so a start sample
// arriving first just opens the revolution. Buffers alternate: completed_ goes from -1 to 0, then
// 1, then 0, and filling() gives the other one. The first close finds scanStarted_ false, so it
// announces nothing and only sets the flag; later closes set the event and dispatch.
void ScanDecoder::pushLocked(const ScanSample& sample, std::unique_lock<sync::BinaryLock>& guard)
{
    int fill = filling();
    if (counts_[fill] > 0 && (sample.flag & 1)) {
        completed_ = fill;
        fill = 1 - fill;
        counts_[fill] = 0;
        if (scanStarted_) {
            lastDataType_ = dataRevolution;
            scanDataEvent_.set();
            if (events_.handlerCount(revolutionCompleted) > 0) {
                const uint32_t completedCount = counts_[completed_];
                // Filled while the lock is still held, so the completed buffer cannot change
                // during the copy.
                auto message =
                    std::make_shared<kx::net::Message>(answerStandardNodes, nullptr, completedCount * sampleRecordSize);
                for (uint32_t i = 0; i < completedCount; ++i) {
                    writeSample(buffers_[completed_][i], message->data() + i * sampleRecordSize);
                }
                guard.unlock();
                events_.dispatch(revolutionCompleted, message);
                guard.lock();
                // The lock was open during the dispatch, so the index is taken anew from the
                // shared state.
                fill = filling();
            }
        }
        scanStarted_ = true;
    }
    // Samples beyond capacity are dropped, but a start sample still closes a full buffer, since
    // that test comes first.
    if (counts_[fill] < capacity) buffers_[fill][counts_[fill]++] = sample;
}

Result ScanDecoder::grabScanData(ScanSample* destination, uint32_t& count)
{
    // A zero wait only polls, so the caller is not held up.
    if (!scanDataEvent_.wait(0)) return ResultTimeout;
    std::lock_guard<sync::BinaryLock> guard(lock_);
    if (lastDataType_ != dataRevolution) {
        // Left for the next caller: the auxiliary answer is still the latest data.
        scanDataEvent_.set();
        return ResultFailed;
    }
    // dataRevolution is stored only after completed_ has been set, so the index is 0 or 1 here.
    // With room for 1000 and 3000 samples completed, the first 1000 are copied.
    count = std::min(count, counts_[completed_]);
    std::copy(buffers_[completed_].get(), buffers_[completed_].get() + count, destination);
    return ResultOk;
}

void ScanDecoder::resetForScan(bool capsules)
{
    {
        std::lock_guard<sync::BinaryLock> guard(lock_);
        counts_[0] = 0;
        counts_[1] = 0;
    }
    scanStarted_ = false;
    // Bits accumulate until the decode thread takes them: a capsule reset (3) followed by a plain
    // one (1) stays 3, so the broken chain is not forgotten.
    pendingReset_ |= static_cast<uint8_t>(capsules ? resetIndex | resetChain : resetIndex);
}

void ScanDecoder::applyReset()
{
    // Reading and clearing in one step keeps a reset requested at this moment from being lost; it
    // is either in this value or left for the next payload.
    const uint8_t pending = pendingReset_.exchange(0);
    if (pending & resetIndex) {
        decodeIndex_ = 0;
        // Decoded before the scan's counts were cleared: they belong to no revolution.
        pendingNodes_ = 0;
    }
    if (pending & resetChain) previousCapsule_ = false;
}

// Stores the bytes only; capsules are decoded with the old constants until
// computeUltraDistanceConstant runs.
void ScanDecoder::setUltraParams(const uint8_t* params)
{
    std::memcpy(ultraParams_, params, ultraParamsSize);
}

int32_t ScanDecoder::computeUltraDistanceConstant()
{
    const int32_t constant = ultraDistanceConstant(ultraParams_);
    ultraAngleParam_ = ultraAngleParam(ultraParams_);
    ultraDistanceConstant_ = constant;
    return constant;
}

void ScanDecoder::publish(uint32_t eventId, uint32_t dataType, const uint8_t* bytes, uint32_t length)
{
    {
        // Type and event change under one lock, so grabScanData does not pair this event with an
        // older type. The dispatch below runs after the lock is released.
        std::lock_guard<sync::BinaryLock> guard(lock_);
        lastDataType_ = dataType;
        scanDataEvent_.set();
    }
    if (events_.handlerCount(eventId) == 0) return;
    auto message = std::make_shared<kx::net::Message>(static_cast<uint8_t>(dataType), bytes, length);
    events_.dispatch(eventId, message);
}

} // namespace kx::applet::kxlidar::drv
