/*
 * Default codec behaviour: no opening message, nothing to reset, and decode passes a block to
 * feedByte in order.
 */
#include "lidar/net/protocol.h"

namespace kx::net {

bool Protocol::openingMessage(MessagePtr&)
{
    return false;
}

void Protocol::reset() {}

void Protocol::feedByte(uint8_t) {}

void Protocol::decode(const uint8_t* bytes, uint32_t offset, uint32_t length)
{
    for (uint32_t i = offset; i < offset + length; ++i) {
        feedByte(bytes[i]);
    }
}

} // namespace kx::net
