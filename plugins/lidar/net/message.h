// One protocol message of the driver stack: a request on its way to a lidar
// or a decoded answer. Copies are deep. Messages travel between threads as
// shared pointers, one thread at a time.
#pragma once

#include "lidar/ev/event_dispatcher.h"

#include <cstdint>
#include <memory>

namespace kx::net {

class Message {
public:
    Message() = default;
    // Exactly length bytes, copied from source when there is one.
    Message(uint8_t type, const uint8_t* source, uint32_t length);
    Message(const Message& other);
    Message& operator=(const Message& other);
    virtual ~Message();

    // Stamped by the endpoint that sends it; 0 otherwise.
    uint32_t endpointId() const { return endpointId_; }
    void setEndpointId(uint32_t id) { endpointId_ = id; }
    // The command code of a request, the answer type of an answer.
    uint8_t type() const { return type_; }
    void setType(uint8_t type) { type_ = type; }
    uint32_t length() const { return length_; }
    uint32_t capacity() const { return capacity_; }
    uint8_t* data() { return payload_.get(); }
    const uint8_t* data() const { return payload_.get(); }
    // Keeps the buffer (contents unspecified) when length equals the capacity
    // or lies above half of it; otherwise allocates exactly length bytes.
    void resize(uint32_t length);

private:
    uint32_t endpointId_ = 0;
    uint8_t type_ = 0;
    uint32_t length_ = 0;
    uint32_t capacity_ = 0;
    std::unique_ptr<uint8_t[]> payload_;
};

using MessagePtr = std::shared_ptr<Message>;
// Every event of the driver stack carries a message reference.
using MessageEvents = ev::EventDispatcher<MessagePtr&>;

} // namespace kx::net
