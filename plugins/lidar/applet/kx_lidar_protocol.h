// The lidar wire protocol. Requests: A5, code, [length, payload, xor] when bit
// 7 of the code is set ("A5 82 05 00 00 00 00 00 22"). Answers: A5 5A, a
// little-endian word (bits 0-13 payload length, bit 30 repeated mode), the
// type, the payload, no checksum; in repeated mode more payloads of the same
// length follow without a header until the next reset ("A5 5A 05 00 00 40 81"
// + 15 bytes = three answers of type 81), each its own event. decode runs on
// the channel's decode thread, resetLocked on whichever thread sends the next
// command; the decoder lock is not held while answers are dispatched, so
// subscribers may reset, which ends a stream at the next answer.
#pragma once

#include "lidar/net/protocol.h"
#include "lidar/sync/binary_lock.h"

#include <atomic>
#include <cstdint>

namespace kx::applet::kxlidar::net {

class KXLidarProtocol : public kx::net::Protocol {
public:
    // Longest payload an answer header can announce.
    static constexpr uint32_t maxPayload = 0x3FFF;

    void reset() override;
    // reset under the decoder lock: the driver calls this before each command.
    void resetLocked();
    void decode(const uint8_t* bytes, uint32_t offset, uint32_t length) override;
    uint32_t encodedSize(const kx::net::Message& message) override;
    uint32_t encode(const kx::net::Message& message, uint8_t* buffer, uint32_t capacity) override;

    // Answers the driver took as the ones it waited for, since construction:
    // a peer whose bytes make none speaks another protocol. Any thread.
    uint64_t takenAnswers() const { return taken_.load(std::memory_order_relaxed); }
    void answerTaken() { taken_.fetch_add(1, std::memory_order_relaxed); }

private:
    enum class State { hunting, sync, lengthWord, type, payload };

    // Consumes from bytes[i]; returns the index after what it used. An answer
    // completed by the last byte used is reported through complete.
    uint32_t step(const uint8_t* bytes, uint32_t i, uint32_t end, bool& complete);
    void headerDone();
    // The completed answer as a message of its own.
    kx::net::MessagePtr& completedAnswer();

    // Whole repeated answers in the bytes at hand, taken out of the decoder.
    struct Run {
        const uint8_t* bytes;
        uint32_t count;
        uint32_t size;
        uint8_t type;
        uint32_t endpointId;
        uint32_t resets;
    };
    // The count of whole repeated answers in the next available bytes; 0
    // unless a payload of a stream begins there.
    uint32_t wholeAnswersAt(uint32_t available) const;
    // Each answer of the run as its own event, in order, with the decoder
    // lock released and the dispatcher's taken once; stops after the answer
    // during which a reset came. Returns the count dispatched.
    uint32_t dispatchRun(const Run& run);
    // The answer as a message of its own: the one dispatched last when no
    // subscriber kept it (nobody else can see it then, and a stream costs no
    // allocation), else a new one.
    kx::net::MessagePtr& answerMessage(uint8_t type, const uint8_t* payload, uint32_t length, uint32_t endpointId);
    // Out of line, so that the reuse above stays small enough to inline.
    void newMessage(uint32_t length);

    kx::net::Message answer_;
    kx::net::MessagePtr dispatched_;
    sync::BinaryLock lock_;
    State state_ = State::hunting;
    bool repeated_ = false;
    uint32_t word_ = 0;
    uint32_t collected_ = 0;
    // Counts resets, so that a run being dispatched sees one without the lock.
    std::atomic<uint32_t> resets_{0};
    std::atomic<uint64_t> taken_{0};
};

} // namespace kx::applet::kxlidar::net
