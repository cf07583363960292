#include "lidar/applet/kx_lidar_protocol.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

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

void KXLidarProtocol::reset()
{
    answer_.resize(0);
    state_ = State::hunting;
    repeated_ = false;
    collected_ = 0;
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
        state_ = answer_.length() == 0 ? State::hunting : State::payload;
        return i + 1;
    case State::payload: {
        if (repeated_ && collected_ == 0) {
            // The whole answers at hand leave together, so a stream of short
            // answers costs one hand-off per read rather than one per answer.
            const uint32_t size = answer_.length();
            const uint32_t whole = std::min((end - i) / size, maxPayload / size) * size;
            if (whole > 0) {
                run_ = bytes + i;
                runLength_ = whole;
                complete = true;
                return i + whole;
            }
        }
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

MessagePtr& KXLidarProtocol::completedAnswer()
{
    if (run_) {
        const uint8_t* run = std::exchange(run_, nullptr);
        if (dispatched_ && dispatched_.use_count() == 1) {
            dispatched_->resize(runLength_);
            std::memcpy(dispatched_->data(), run, runLength_);
            dispatched_->setType(answer_.type());
            dispatched_->setEndpointId(answer_.endpointId());
        } else {
            dispatched_ = std::make_shared<Message>(answer_.type(), run, runLength_);
            dispatched_->setEndpointId(answer_.endpointId());
        }
        return dispatched_;
    }
    if (dispatched_ && dispatched_.use_count() == 1 && dispatched_->length() == answer_.length()) {
        // The next payload of a stream overwrites the whole buffer answer_ gets back.
        dispatched_->swapPayload(answer_);
        dispatched_->setType(answer_.type());
        dispatched_->setEndpointId(answer_.endpointId());
    } else {
        dispatched_ = std::make_shared<Message>(answer_);
    }
    return dispatched_;
}

void KXLidarProtocol::headerDone()
{
    repeated_ = (word_ & repeatedBit) != 0;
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
            byte = checksum;
        }
        buffer[i] = byte;
        checksum ^= byte;
    }
    return size;
}

} // namespace kx::applet::kxlidar::net
