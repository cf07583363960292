// A protocol for channel tests whose frames are the bare payload: encoding
// copies it, and every decoded buffer becomes one message of type 0. Lets a
// test choose any encoded size. Decode runs on the channel's decode thread.
#pragma once

#include "lidar/net/protocol.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace pilotdeck::test {

class PassThroughProtocol : public kx::net::Protocol {
public:
    void decode(const uint8_t* bytes, uint32_t offset, uint32_t length) override
    {
        kx::net::MessagePtr message = std::make_shared<kx::net::Message>(0, bytes + offset, length);
        dispatch(messageDecoded, message);
    }
    uint32_t encodedSize(const kx::net::Message& message) override { return message.length(); }
    uint32_t encode(const kx::net::Message& message, uint8_t* buffer, uint32_t capacity) override
    {
        const uint32_t size = std::min(capacity, message.length());
        if (size) std::memcpy(buffer, message.data(), size);
        return size;
    }
};

} // namespace pilotdeck::test
