// What one request of the lidar driver takes for its answer: the answer type,
// the payload length (a fixed record, or a range for configuration values)
// and, for configuration answers, the 32-bit key the payload must repeat.
// The driver drops every other answer as noise: the lidar's answers carry no
// checksum, so noise framed like an answer (A5 5A, any length, type 04) must
// not pass for one. Pure value; any thread.
#pragma once

#include "lidar/applet/kx_lidar_protocol.h"

#include <cstdint>

namespace kx::applet::kxlidar::drv {

class AnswerShape {
public:
    // Matches nothing: no request is waiting.
    constexpr AnswerShape() = default;
    // A record of exactly size bytes: health 0x06 takes 3, "06 with 4 bytes" is noise.
    static constexpr AnswerShape record(uint8_t type, uint32_t size) { return {type, size, size, false, 0}; }
    // A payload from minLength bytes (the key's 4 included) up to maxLength,
    // opening with the little-endian key.
    static constexpr AnswerShape keyed(uint8_t type, uint32_t key, uint32_t minLength, uint32_t maxLength = maxPayload)
    {
        return {type, minLength < 4 ? 4 : minLength, maxLength, true, key};
    }

    bool accepts(uint8_t type, const uint8_t* payload, uint32_t length) const;

private:
    static constexpr uint32_t maxPayload = net::KXLidarProtocol::maxPayload;

    constexpr AnswerShape(uint8_t type, uint32_t minLength, uint32_t maxLength, bool keyed, uint32_t key)
        : expected_(true), type_(type), minLength_(minLength), maxLength_(maxLength), keyed_(keyed), key_(key)
    {
    }

    bool expected_ = false;
    uint8_t type_ = 0;
    uint32_t minLength_ = 0;
    uint32_t maxLength_ = 0;
    bool keyed_ = false;
    uint32_t key_ = 0;
};

} // namespace kx::applet::kxlidar::drv
