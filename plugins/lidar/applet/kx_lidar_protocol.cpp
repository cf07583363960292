/*
 * Turns the channel's bytes into answer messages and request messages into bytes. Received bytes
 * pass through a state machine under the decoder lock: it finds the header, collects the payload
 * and hunts again unless the answer is repeated. Once a stream runs, whole payloads in the chunk
 * bypass it and go out as one run. The state outlives a call, so an answer may be split over
 * several chunks. The lock is released around dispatches; the reset counter lets a run notice a
 * reset in between.
 */
#include "lidar/applet/kx_lidar_protocol.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace kx::applet::kxlidar::net {

using kx::net::Message;
using kx::net::MessagePtr;

namespace {

constexpr uint8_t syncByte = 0xA5;
constexpr uint8_t answerSyncByte = 0x5A;
constexpr uint32_t repeatedBit = 1u << 30;

bool hasLengthByte(const Message& message)
{
    return (message.type() & 0x80) != 0;
}

} // namespace

// Takes no lock itself. word_ may keep its old value, because the sync state clears it before the
// next header.
void KXLidarProtocol::reset()
{
    answer_.resize(0);
    state_ = State::hunting;
    repeated_ = false;
    collected_ = 0;
    ++resets_;
}

void KXLidarProtocol::resetLocked()
{
    std::lock_guard<sync::BinaryLock> guard(lock_);
    reset();
}

void KXLidarProtocol::decode(const uint8_t* bytes, uint32_t offset, uint32_t length)
{
    std::unique_lock<sync::BinaryLock> guard(lock_);
    const uint32_t end = offset + length;
    for (uint32_t i = offset; i < end;) {
        if (const uint32_t whole = wholeAnswersAt(end - i)) {
            // Copied while the lock is held, since a reset during the dispatch empties answer_.
            const Run run{bytes + i, whole, answer_.length(), answer_.type(), answer_.endpointId(), resets_};
            guard.unlock();
            const uint32_t sent = dispatchRun(run);
            guard.lock();
            // After a reset fewer answers than counted may have gone out; the index then stops
            // behind the last one sent and the hunt goes on from there.
            i += sent * run.size;
            continue;
        }
        bool complete = false;
        i = step(bytes, i, end, complete);
        if (complete) {
            MessagePtr& message = completedAnswer();
            guard.unlock();
            dispatch(messageDecoded, message);
            guard.lock();
        }
    }
}

uint32_t KXLidarProtocol::step(const uint8_t* bytes, uint32_t i, uint32_t end, bool& complete)
{
    const uint8_t byte = bytes[i];
    switch (state_) {
    case State::hunting:
        if (byte == syncByte) state_ = State::sync;
        return i + 1;
    case State::sync:
        // Any other byte, A5 included, restarts the hunt at the next byte.
        state_ = byte == answerSyncByte ? State::lengthWord : State::hunting;
        collected_ = 0;
        word_ = 0;
        return i + 1;
    case State::lengthWord:
        word_ |= uint32_t(byte) << (8 * collected_);
        if (++collected_ == 4) headerDone();
        return i + 1;
    case State::type:
        answer_.setType(byte);
        // An answer without payload ends here and raises no event. The payload state thus implies
        // a length above zero, which the division in wholeAnswersAt relies on.
        state_ = answer_.length() == 0 ? State::hunting : State::payload;
        return i + 1;
    case State::payload: {
        // Of a 20-byte payload with 8 bytes at hand, 8 are taken now and 12 from a later chunk.
        const uint32_t take = std::min(end - i, answer_.length() - collected_);
        std::memcpy(answer_.data() + collected_, bytes + i, take);
        collected_ += take;
        if (collected_ == answer_.length()) {
            complete = true;
            collected_ = 0;
            if (!repeated_) state_ = State::hunting;
        }
        return i + take;
    }
    }
    return i + 1;
}

uint32_t KXLidarProtocol::wholeAnswersAt(uint32_t available) const
{
    // A payload begun in an earlier chunk must first be finished by step. With length 5 and 12
    // bytes at hand the result is 2; the last 2 bytes go through step.
    if (state_ != State::payload || !repeated_ || collected_ != 0) return 0;
    return available / answer_.length();
}

uint32_t KXLidarProtocol::dispatchRun(const Run& run)
{
    uint32_t sent = 0;
    dispatchEach(messageDecoded, [&]() -> MessagePtr* {
        // A reset (the next command) ends the stream; the rest of the bytes
        // are decoded anew.
        if (sent == run.count || (sent > 0 && resets_ != run.resets)) return nullptr;
        return &answerMessage(run.type, run.bytes + sent++ * run.size, run.size, run.endpointId);
    });
    return sent;
}

MessagePtr& KXLidarProtocol::completedAnswer()
{
    return answerMessage(answer_.type(), answer_.data(), answer_.length(), answer_.endpointId());
}

void KXLidarProtocol::newMessage(uint32_t length)
{
    dispatched_ = std::make_shared<Message>(0, nullptr, length);
}

MessagePtr& KXLidarProtocol::answerMessage(uint8_t type, const uint8_t* payload, uint32_t length, uint32_t endpointId)
{
    if (!dispatched_ || dispatched_.use_count() != 1) {
        newMessage(length);
    } else if (dispatched_->length() != length) {
        // In a stream it has the length already.
        dispatched_->resize(length);
    }
    std::memcpy(dispatched_->data(), payload, length);
    dispatched_->setType(type);
    dispatched_->setEndpointId(endpointId);
    return dispatched_;
}

void KXLidarProtocol::headerDone()
{
    repeated_ = (word_ & repeatedBit) != 0;
    // The word 0x40000005 has bit 30 set, and the mask leaves length 5.
    answer_.resize(word_ & maxPayload);
    collected_ = 0;
    state_ = State::type;
}

uint32_t KXLidarProtocol::encodedSize(const Message& message)
{
    return hasLengthByte(message) ? (message.length() % 256) + 4 : 2;
}

uint32_t KXLidarProtocol::encode(const Message& message, uint8_t* buffer, uint32_t capacity)
{
    const uint32_t size = std::min(capacity, encodedSize(message));
    const uint32_t payloadLength = message.length() % 256;
    uint8_t checksum = 0;
    for (uint32_t i = 0; i < size; ++i) {
        uint8_t byte;
        if (i == 0) {
            byte = syncByte;
        } else if (i == 1) {
            byte = message.type();
        } else if (i == 2) {
            byte = static_cast<uint8_t>(payloadLength);
        } else if (i < 3 + payloadLength) {
            byte = message.data()[i - 3];
        } else {
            // The xor of the bytes before it, A5 included: A5 ^ 82 ^ 05 = 22, which zero payload
            // bytes leave unchanged. A 2-byte request ends before this branch.
            byte = checksum;
        }
        buffer[i] = byte;
        checksum ^= byte;
    }
    return size;
}

} // namespace kx::applet::kxlidar::net
