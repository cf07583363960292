// The control requests every device of the stack answers; each is one
// Endpoint::request with a 1000 ms time-out, whose failure is the result.
#pragma once

#include "lidar/net/endpoint.h"

#include <cstdint>

namespace kx::net {

class ControlEndpoint : public Endpoint {
public:
    static constexpr uint32_t infoSize = 44;
    static constexpr uint32_t requestTimeoutMs = 1000;

    // Zero-fills info, then copies at most infoSize bytes of the answer.
    virtual Result requestInfo(uint8_t* info);
    // Sent without waiting for an answer.
    virtual Result reset();
    // The answer's type byte as the result.
    virtual Result requestWithByte(uint8_t byte);
    // out = the answer's type byte.
    virtual Result queryByte(uint8_t& out);
    virtual Result queryByteWithByte(uint8_t byte, uint8_t& out);
    virtual Result queryByteWithWord(const uint8_t (&word)[2], uint8_t& out);

private:
    Result query(uint8_t type, const uint8_t* payload, uint32_t length, uint8_t& out);
};

} // namespace kx::net
