#include "system/codec/rle_codec.h"

#include <cstring>
#include <utility>

namespace vemo::core {
namespace {

constexpr uint8_t RUN_LIMIT = 255;
constexpr uint64_t MAX_STEP_BYTES = 6;  // an escape switch plus a run symbol

void writeHeader(uint8_t* out, uint32_t count, uint8_t firstEscape, uint8_t secondEscape) {
    out[0] = 'R';
    out[1] = 'L';
    out[2] = 'E';
    out[3] = firstEscape;
    out[4] = secondEscape;
    for (int i = 0; i < 4; ++i) {
        out[5 + i] = static_cast<uint8_t>(count >> (8 * i));
    }
}

uint32_t readLength(const uint8_t* in) {
    return static_cast<uint32_t>(in[5]) | static_cast<uint32_t>(in[6]) << 8 |
           static_cast<uint32_t>(in[7]) << 16 | static_cast<uint32_t>(in[8]) << 24;
}

}  // namespace

int RLEEncode(const uint8_t* source, uint32_t sourceCount, uint8_t* destination,
              uint32_t& capacity, uint8_t& firstEscape, uint8_t& secondEscape,
              uint32_t& sourcePosition, uint32_t& destinationPosition) {
    if (sourcePosition == 0 && destinationPosition == 0) {
        if (capacity < RLE_HEADER_SIZE) {
            return -1;
        }
        writeHeader(destination, sourceCount, firstEscape, secondEscape);
        destinationPosition = RLE_HEADER_SIZE;
    }
    uint8_t escape = firstEscape;
    uint8_t other = secondEscape;
    uint32_t in = sourcePosition;
    uint32_t out = destinationPosition;
    while (in < sourceCount) {
        if (uint64_t{out} + MAX_STEP_BYTES >= capacity) {
            // Leave the escape in force in the first variable for the next call.
            if (escape == secondEscape) {
                std::swap(firstEscape, secondEscape);
            }
            sourcePosition = in;
            destinationPosition = out;
            return -1;
        }
        const uint8_t c = source[in++];
        if (c == escape) {
            destination[out++] = escape;
            destination[out++] = 0;
            destination[out++] = other;
            std::swap(escape, other);
        }
        uint32_t n = 1;
        while (in < sourceCount && n < RUN_LIMIT && source[in] == c) {
            ++in;
            ++n;
        }
        if (n < 3) {
            destination[out++] = c;
            if (n == 2) {
                destination[out++] = c;
            }
        } else {
            destination[out++] = escape;
            destination[out++] = static_cast<uint8_t>(n);
            destination[out++] = c;
        }
    }
    sourcePosition = in;
    destinationPosition = out;
    capacity = out;
    return 0;
}

int RLEDecode(const uint8_t* packed, uint32_t packedCount, uint8_t* destination,
              uint32_t& capacity) {
    if (packedCount < RLE_HEADER_SIZE || packed[0] != 'R' || packed[1] != 'L' || packed[2] != 'E') {
        return 2;
    }
    const uint32_t length = readLength(packed);
    if (capacity < length) {
        capacity = length;
        return 1;
    }
    capacity = length;
    uint8_t escape = packed[3];
    uint8_t other = packed[4];
    uint32_t in = RLE_HEADER_SIZE;
    uint32_t out = 0;
    while (in < packedCount) {
        const uint8_t b = packed[in];
        if (b != escape) {
            if (out < length) {
                destination[out++] = b;
            }
            ++in;
            continue;
        }
        if (packedCount - in < 3) {
            break;  // symbol cut off by the end of input
        }
        const uint8_t n = packed[in + 1];
        const uint8_t v = packed[in + 2];
        if (n != 0) {
            const uint32_t room = length - out;
            const uint32_t count = n < room ? n : room;
            std::memset(destination + out, v, count);
            out += count;
            in += 3;
        } else if (v == other) {
            std::swap(escape, other);
            in += 3;
        } else {
            if (out < length) {
                destination[out++] = escape;
            }
            in += 2;  // v is read again as the next symbol
        }
    }
    return 0;
}

}  // namespace vemo::core
