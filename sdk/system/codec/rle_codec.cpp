/*
 * Packs byte arrays into runs and literals and unpacks them again, marking runs with one of two
 * escape bytes. One escape is in force at a time; when the data contains it, encoder and decoder
 * both switch to the other, so that byte can travel as plain data. The encoder keeps its state in
 * the caller's variables and can stop between two steps. The decoder takes the stream in one call
 * and writes through a small output type, so raw buffers and vectors share one loop.
 */
#include "system/codec/rle_codec.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vemo::core {
namespace {

// A run's count travels in a single byte, so 300 equal bytes become a run of 255 and one of 45.
constexpr uint8_t RUN_LIMIT = 255;
constexpr uint64_t MAX_STEP_BYTES = 6;  // an escape switch plus a run symbol

void writeHeader(uint8_t* out, uint32_t count, uint8_t firstEscape, uint8_t secondEscape) {
    out[0] = 'R';
    out[1] = 'L';
    out[2] = 'E';
    out[3] = firstEscape;
    out[4] = secondEscape;
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first whatever the machine's byte order: 300 is stored as 2C 01 00 00.
        out[5 + i] = static_cast<uint8_t>(count >> (8 * i));
    }
}

uint32_t readLength(const uint8_t* in) {
    // Each byte is widened before shifting; otherwise it would promote to int, and in[8] << 24
    // could overflow that.
    return static_cast<uint32_t>(in[5]) | static_cast<uint32_t>(in[6]) << 8 |
           static_cast<uint32_t>(in[7]) << 16 | static_cast<uint32_t>(in[8]) << 24;
}

bool isRunLengthStream(const uint8_t* packed, uint32_t packedCount) {
    return packedCount >= RLE_HEADER_SIZE && packed[0] == 'R' && packed[1] == 'L' && packed[2] == 'E';
}

// Where decoded bytes go: a buffer of the whole length, or a vector appended to.
struct ArrayOutput {
    uint8_t* destination;
    uint32_t written = 0;
    void copy(const uint8_t* from, uint32_t count) {
        std::memcpy(destination + written, from, count);
        written += count;
    }
    void fill(uint8_t value, uint32_t count) {
        std::memset(destination + written, value, count);
        written += count;
    }
};

struct VectorOutput {
    std::vector<uint8_t>& destination;
    uint32_t written = 0;
    void copy(const uint8_t* from, uint32_t count) {
        destination.insert(destination.end(), from, from + count);
        written += count;
    }
    void fill(uint8_t value, uint32_t count) {
        destination.insert(destination.end(), count, value);
        written += count;
    }
};

// Writes at most `length` bytes; literals between escapes go out as one copy.
template <typename Output>
void decodeSymbols(const uint8_t* packed, uint32_t packedCount, uint32_t length, Output& out) {
    uint8_t escape = packed[3];
    uint8_t other = packed[4];
    uint32_t in = RLE_HEADER_SIZE;
    while (in < packedCount && out.written < length) {
        const void* found = std::memchr(packed + in, escape, packedCount - in);
        const uint32_t next =
            found ? static_cast<uint32_t>(static_cast<const uint8_t*>(found) - packed) : packedCount;
        // The clamp keeps a stream that holds more data than its header claims from writing past
        // the announced length.
        out.copy(packed + in, std::min(next - in, length - out.written));
        in = next;
        if (in == packedCount || out.written == length) {
            break;
        }
        if (packedCount - in < 3) {
            break;  // symbol cut off by the end of input
        }
        const uint8_t n = packed[in + 1];
        const uint8_t v = packed[in + 2];
        if (n != 0) {
            out.fill(v, std::min<uint32_t>(n, length - out.written));
            in += 3;
        } else if (v == other) {
            // Mirrors the encoder's switch symbol: with 81 in force, 81 00 7F makes 7F the escape,
            // and 81 is a literal until the next switch.
            std::swap(escape, other);
            in += 3;
        } else {
            // A zero count followed by anything but the other escape stands for one literal escape
            // byte; RLEEncode does not emit this form.
            out.fill(escape, 1);
            in += 2;  // v is read again as the next symbol
        }
    }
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
        // Moving past 0 keeps a resumed call from writing the header again, even when no source
        // byte was consumed yet.
        destinationPosition = RLE_HEADER_SIZE;
    }
    uint8_t escape = firstEscape;
    uint8_t other = secondEscape;
    uint32_t in = sourcePosition;
    uint32_t out = destinationPosition;
    while (in < sourceCount) {
        // Room for the largest step is checked before a source byte is taken, so a stop never
        // splits a symbol. With out at 9 and input left, capacity must be at least 16. The 64-bit
        // sum cannot wrap.
        if (uint64_t{out} + MAX_STEP_BYTES >= capacity) {
            // Leave the escape in force in the first variable for the next call.
            if (escape == secondEscape) {
                // The header already holds the original order, so this swap affects only the next
                // call.
                std::swap(firstEscape, secondEscape);
            }
            sourcePosition = in;
            destinationPosition = out;
            return -1;
        }
        const uint8_t c = source[in++];
        // Switching first lets c be written below as ordinary data: five 81 bytes with 81 in force
        // give 81 00 7F, then 7F 05 81.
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
    if (!isRunLengthStream(packed, packedCount)) {
        return 2;
    }
    const uint32_t length = readLength(packed);
    if (capacity < length) {
        capacity = length;
        return 1;
    }
    capacity = length;
    ArrayOutput out{destination, 0};
    decodeSymbols(packed, packedCount, length, out);
    return 0;
}

int RLEDecode(const uint8_t* packed, uint32_t packedCount, std::vector<uint8_t>& destination) {
    if (!isRunLengthStream(packed, packedCount)) {
        return 2;
    }
    const uint32_t length = readLength(packed);
    destination.clear();
    destination.reserve(length);
    VectorOutput out{destination, 0};
    decodeSymbols(packed, packedCount, length, out);
    destination.resize(length);
    return 0;
}

}  // namespace vemo::core
