// The codec a channel uses to turn messages into bytes and received bytes
// into messages. Decoded messages leave as event 0 of this dispatcher, on the
// thread that called decode (a channel's decode thread).
#pragma once

#include "lidar/net/message.h"

#include <cstdint>

namespace kx::net {

class Protocol : public MessageEvents {
public:
    enum EventId : uint32_t { messageDecoded = 0, protocolEvent = 1 };

    // The message a channel sends when it starts; false when there is none.
    virtual bool openingMessage(MessagePtr& message);
    // Back to the idle decoder state.
    virtual void reset();
    virtual void feedByte(uint8_t byte);
    // Feeds bytes[offset, offset + length) to feedByte one by one.
    virtual void decode(const uint8_t* bytes, uint32_t offset, uint32_t length);
    virtual uint32_t encodedSize(const Message& message) = 0;
    // Writes at most capacity bytes of the frame; returns the count written.
    virtual uint32_t encode(const Message& message, uint8_t* buffer, uint32_t capacity) = 0;
};

} // namespace kx::net
