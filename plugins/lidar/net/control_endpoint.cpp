/*
 * Builds each control request as a typed message with a payload of at most two bytes. The byte
 * requests share query, which hands back the answer's type; requestInfo copies payload bytes
 * instead, and reset returns once the message is sent.
 */
#include "lidar/net/control_endpoint.h"

#include <algorithm>
#include <cstring>

namespace kx::net {

namespace {

enum RequestType : uint8_t { info = 0, resetDevice = 1, withByte = 2, byteQuery = 3, byteWithByte = 4,
                             byteWithWord = 5 };

} // namespace

Result ControlEndpoint::requestInfo(uint8_t* destination)
{
    if (!destination) return ResultFailed;
    // Cleared before the request, so a failed one leaves 44 zero bytes, not old contents.
    std::memset(destination, 0, infoSize);
    MessagePtr answer;
    const Result result = request(answer, info, nullptr, 0, requestTimeoutMs);
    if (result != ResultOk) return result;
    // A shorter answer leaves the tail zero: 20 bytes fill offsets 0 to 19 and the other 24 stay
    // cleared.
    if (answer) std::memcpy(destination, answer->data(), std::min(answer->length(), infoSize));
    return ResultOk;
}

Result ControlEndpoint::reset()
{
    return send(resetDevice, nullptr, 0);
}

Result ControlEndpoint::requestWithByte(uint8_t byte)
{
    uint8_t type = 0;
    const Result result = query(withByte, &byte, 1, type);
    return result != ResultOk ? result : type;
}

Result ControlEndpoint::queryByte(uint8_t& out)
{
    return query(byteQuery, nullptr, 0, out);
}

Result ControlEndpoint::queryByteWithByte(uint8_t byte, uint8_t& out)
{
    return query(byteWithByte, &byte, 1, out);
}

Result ControlEndpoint::queryByteWithWord(const uint8_t (&word)[2], uint8_t& out)
{
    return query(byteWithWord, word, 2, out);
}

Result ControlEndpoint::query(uint8_t type, const uint8_t* payload, uint32_t length, uint8_t& out)
{
    MessagePtr answer;
    const Result result = request(answer, type, payload, length, requestTimeoutMs);
    if (result != ResultOk) return result;
    out = answer ? answer->type() : 0;
    return ResultOk;
}

} // namespace kx::net
