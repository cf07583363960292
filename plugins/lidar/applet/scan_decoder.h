// The scan side of the lidar driver: turns the payloads of the scan answers
// (0x81 standard nodes, 0x82 express, 0x85 dense and 0x84 ultra capsules,
// 0x83 sample frames) into samples and collects each revolution in a double
// buffer; a sample with its start flag set closes the revolution being
// filled. The first, partial revolution after a start is withheld, and a
// revolution keeps at most its first 8192 samples. Also keeps the auxiliary
// data answers 2, 3 and 0x11.
//
// The driver lock and the scan-data event are the driver's (its commands clear
// the event); events 0x8000 to 0x8003 leave through the driver's dispatcher,
// and only when someone subscribed. Decoding runs on the channel's decode
// thread and takes the driver lock only around buffer updates, never while
// dispatching; grabScanData runs on the lidar object's work thread.
#pragma once

#include "lidar/applet/capsule_decoders.h"
#include "lidar/applet/scan_sample.h"
#include "lidar/net/message.h"
#include "lidar/result.h"
#include "lidar/sync/binary_lock.h"
#include "lidar/sync/event.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace kx::applet::kxlidar::drv {

class ScanDecoder {
public:
    enum EventId : uint32_t { revolutionCompleted = 0x8000, wordsReceived = 0x8001, record6Received = 0x8002,
                              record400Received = 0x8003 };
    enum AnswerType : uint8_t { answerWords = 0x02, answerRecord6 = 0x03, answerRecord400 = 0x11,
                                answerStandardNodes = 0x81, answerExpressCapsules = 0x82, answerSampleFrames = 0x83,
                                answerUltraCapsules = 0x84, answerDenseCapsules = 0x85 };
    // The last data type: what the scan-data event announces.
    enum DataType : uint32_t { dataNone = 0, dataWords = 0x02, dataRecord6 = 0x54, dataRecord400 = 0x56,
                               dataRevolution = 0x81 };

    static constexpr uint32_t capacity = 8192;
    static constexpr uint32_t frameSize = 781;
    static constexpr uint32_t frameSamples = 96;
    static constexpr uint32_t maxWords = 4096;
    static constexpr uint64_t defaultSampleDurationUs = 476;

    ScanDecoder(sync::BinaryLock& driverLock, sync::Event& scanDataEvent, kx::net::MessageEvents& events);
    ScanDecoder(const ScanDecoder&) = delete;
    ScanDecoder& operator=(const ScanDecoder&) = delete;

    // The scan and auxiliary data answers; false for any other type.
    bool decodeAnswer(uint8_t type, const uint8_t* payload, uint32_t length);
    void decodeStandardNodes(const uint8_t* payload, uint32_t length);
    // Types 0x82, 0x85 (84-byte capsules) and 0x84 (132 bytes).
    void decodeCapsules(uint8_t type, const uint8_t* payload, uint32_t length);
    void decodeSampleFrames(const uint8_t* payload, uint32_t length);
    // After the decoded nodes still waiting for their start sample.
    void pushSample(const ScanSample& sample);
    // As pushSample for each in order, under one taking of the driver lock.
    void pushSamples(const ScanSample* samples, uint32_t count);

    // The completed revolution, once: ResultTimeout when none is waiting,
    // ResultFailed when an auxiliary answer came last. count: in the room at
    // destination, out the samples copied.
    Result grabScanData(ScanSample* destination, uint32_t& count);

    // Before a scan starts: decode index and both counts 0, scan not started;
    // with capsules the capsule chain is broken too. The completed revolution
    // stays until the next one completes.
    void resetForScan(bool capsules);
    void clearScanStarted() { scanStarted_ = false; }
    void setSampleDuration(uint64_t microseconds) { sampleDurationUs_ = microseconds; }
    uint64_t sampleDuration() const { return sampleDurationUs_; }
    // 15 bytes of answer 0x14, or the built-in defaults.
    void setUltraParams(const uint8_t* params);
    // From the ultra parameters, when an ultra scan starts; also the result.
    int32_t computeUltraDistanceConstant();

private:
    int filling() const { return completed_ < 0 ? 0 : 1 - completed_; }
    // Driver lock held; releases it around the dispatch.
    void pushLocked(const ScanSample& sample, std::unique_lock<sync::BinaryLock>& guard);
    // An auxiliary answer: announced through the scan-data event and, when
    // subscribed, dispatched as a message of its own type.
    void publish(uint32_t eventId, uint32_t dataType, const uint8_t* bytes, uint32_t length);
    void decodeCapsule(uint8_t type);
    // Each in order, under one taking of the driver lock.
    void pushRun(const ScanSample* samples, uint32_t count);
    void pushPendingNodes();
    // The decode state belongs to the decode thread: a reset asked for by a
    // starting scan is applied there, before the next payload. Inline: a
    // stream of short answers passes here once per answer.
    void applyPendingReset()
    {
        if (pendingReset_.load(std::memory_order_relaxed) != 0) applyReset();
    }
    void applyReset();

    sync::BinaryLock& lock_;
    sync::Event& scanDataEvent_;
    kx::net::MessageEvents& events_;

    uint32_t lastDataType_ = dataNone;
    std::unique_ptr<ScanSample[]> buffers_[2];
    uint32_t counts_[2] = {0, 0};
    int32_t completed_ = -1;
    // Cleared by the lidar object when it stops a scan.
    std::atomic<bool> scanStarted_{false};

    uint8_t frame_[frameSize] = {};
    uint16_t decodeIndex_ = 0;
    uint8_t previousExpress_[expressCapsuleSize] = {};
    uint8_t previousDense_[denseCapsuleSize] = {};
    uint8_t previousUltra_[ultraCapsuleSize] = {};
    bool previousCapsule_ = false;
    bool previousStart_ = false;
    std::atomic<uint64_t> sampleDurationUs_{defaultSampleDurationUs};
    enum PendingReset : uint8_t { resetIndex = 1, resetChain = 2 };
    std::atomic<uint8_t> pendingReset_{0};
    uint8_t ultraParams_[ultraParamsSize] = {};
    std::atomic<int32_t> ultraDistanceConstant_{0};
    std::atomic<int16_t> ultraAngleParam_{0};
    // Samples of one capsule or frame before they are pushed, or the nodes
    // decoded since the last start sample (pendingNodes_ of them), pushed
    // with it, when the array is full, or before anything else is pushed.
    ScanSample decoded_[ultraCapsuleSamples] = {};
    uint32_t pendingNodes_ = 0;
};

} // namespace kx::applet::kxlidar::drv
