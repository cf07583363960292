/*
 * Manages a message's byte buffer: the constructors and the copy assignment size it through resize
 * and then copy the bytes in, so no two messages share a payload.
 */
#include "lidar/net/message.h"

#include <cstring>

namespace kx::net {

Message::Message(uint8_t type, const uint8_t* source, uint32_t length) : type_(type)
{
    resize(length);
    if (source && length) {
        std::memcpy(payload_.get(), source, length);
    }
}

Message::Message(const Message& other) : endpointId_(other.endpointId_), type_(other.type_)
{
    resize(other.length_);
    if (length_) {
        std::memcpy(payload_.get(), other.payload_.get(), length_);
    }
}

Message& Message::operator=(const Message& other)
{
    if (this != &other) {
        endpointId_ = other.endpointId_;
        type_ = other.type_;
        resize(other.length_);
        if (length_) {
            std::memcpy(payload_.get(), other.payload_.get(), length_);
        }
    }
    return *this;
}

Message::~Message() = default;

void Message::resize(uint32_t length)
{
    // With a capacity of 100, lengths 51 to 100 reuse the buffer, while 50 or 101 allocates anew,
    // so a short message does not keep a large block.
    const bool keep = payload_ && (length == capacity_ || (length < capacity_ && length > capacity_ / 2));
    if (!keep) {
        payload_.reset(new uint8_t[length]);
        capacity_ = length;
    }
    length_ = length;
}

} // namespace kx::net
