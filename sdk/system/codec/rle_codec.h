// Run-length codec for byte arrays: a nine-byte header ("RLE", two escape bytes,
// unpacked length) followed by escape-coded runs. Used by the byte-blob codec and
// the map-file sections; pure functions, any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace vemo::core {

constexpr uint32_t RLE_HEADER_SIZE = 9;
constexpr uint8_t RLE_FIRST_ESCAPE = 0x81;
constexpr uint8_t RLE_SECOND_ESCAPE = 0x7F;

// Packs source[0, sourceCount) into destination. The caller owns every in/out
// variable and keeps it between calls: on -1 it enlarges the buffer, raises
// capacity and calls again, and the encoder carries on where it stopped. On 0,
// capacity holds the packed length. A first call needs at least 9 bytes of room
// for the header; with less it returns -1 and writes nothing.
int RLEEncode(const uint8_t* source, uint32_t sourceCount, uint8_t* destination,
              uint32_t& capacity, uint8_t& firstEscape, uint8_t& secondEscape,
              uint32_t& sourcePosition, uint32_t& destinationPosition);

// Unpacks into destination. 0: done, capacity holds the unpacked length;
// 1: capacity was below that length, it now holds it and nothing was written;
// 2: not an "RLE" stream (also one shorter than its header), capacity untouched.
// Never reads past packedCount; a symbol cut off by the end of input ends decoding.
int RLEDecode(const uint8_t* packed, uint32_t packedCount, uint8_t* destination,
              uint32_t& capacity);

// The same into a vector, which ends up the unpacked length (a tail the stream
// does not reach is zero). Its storage is reused and nothing is zeroed before it
// is written, so a window as large as the last costs no allocation. 0 or 2 as
// above. Bound the length first (capacity 0 above tells it): this allocates it.
int RLEDecode(const uint8_t* packed, uint32_t packedCount, std::vector<uint8_t>& destination);

// Most bytes a stream of packedCount bytes can really produce (a three-byte run
// symbol yields 255 bytes), with slack; a header claiming more is hostile.
constexpr uint64_t rleMaxUnpackedLength(uint64_t packedCount) {
    return 85 * packedCount + 16;
}

} // namespace vemo::core
