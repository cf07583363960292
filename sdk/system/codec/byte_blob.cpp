/*
 * Packs bytes into a JSON string by run-length coding and then base64, and undoes the two in
 * reverse order. Empty input skips both steps in each direction, so "" carries no run-length
 * header.
 */
#include "system/codec/byte_blob.h"

#include "system/codec/rle_codec.h"
#include "system/util/base64.h"

#include <limits>
#include <stdexcept>

namespace vemo::core {
namespace {

constexpr uint32_t ENCODE_SLACK = 16;
constexpr uint32_t ENCODE_GROWTH = 64;

[[noreturn]] void refuse() { throw std::invalid_argument("value"); }

std::vector<uint8_t> packRunLength(const std::vector<uint8_t>& bytes) {
    // Keeps count + ENCODE_SLACK from wrapping in 32 bits: the largest size accepted is
    // 4294967279, which gives a capacity of 4294967295.
    if (bytes.size() > std::numeric_limits<uint32_t>::max() - ENCODE_SLACK) {
        refuse();  // the stream's length field is 32 bits
    }
    const uint32_t count = static_cast<uint32_t>(bytes.size());
    uint32_t capacity = count + ENCODE_SLACK;
    std::vector<uint8_t> packed(capacity);
    uint8_t first = RLE_FIRST_ESCAPE;
    uint8_t second = RLE_SECOND_ESCAPE;
    uint32_t in = 0;
    uint32_t out = 0;
    // Positions and escape bytes live outside the loop, so a retry after -1 starts from what the
    // previous call left in them, and resize keeps the bytes already written. For 100 input bytes
    // the buffer starts at 116, then grows to 180 and 244.
    while (RLEEncode(bytes.data(), count, packed.data(), capacity, first, second, in, out) == -1) {
        capacity += ENCODE_GROWTH;
        packed.resize(capacity);
    }
    packed.resize(capacity);
    return packed;
}

} // namespace

Json::Value encodeByteBlob(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        return Json::Value("");
    }
    const std::vector<uint8_t> packed = packRunLength(bytes);
    std::string text;
    system::util::base64Encode(packed.data(), packed.size(), text);
    return Json::Value(text);
}

namespace {

void unpackRunLengthInto(const std::vector<uint8_t>& packed, std::vector<uint8_t>& bytes) {
    if (packed.size() > std::numeric_limits<uint32_t>::max()) {
        refuse();
    }
    const uint32_t count = static_cast<uint32_t>(packed.size());
    // The header's length is outside input: it is allocated only once the body could produce it.
    uint8_t probe = 0;
    uint32_t length = 0;
    // This first call offers no output room and is made for the length it reports; the real decode
    // must stay after the check.
    if (RLEDecode(packed.data(), count, &probe, length) == 2 || length > rleMaxUnpackedLength(count)) {
        refuse();
    }
    RLEDecode(packed.data(), count, bytes);
}

} // namespace

std::vector<uint8_t> unpackRunLength(const std::vector<uint8_t>& packed) {
    std::vector<uint8_t> bytes;
    unpackRunLengthInto(packed, bytes);
    return bytes;
}

void decodeByteBlobInto(const Json::Value& json, std::vector<uint8_t>& bytes) {
    if (!json.isString()) {
        refuse();
    }
    const char* begin = nullptr;
    const char* end = nullptr;
    // The range points into the JSON value, so the text is not copied and `json` must stay
    // unchanged until base64Decode returns.
    json.getString(&begin, &end);
    if (begin == end) {
        bytes.clear();
        return;
    }
    std::vector<uint8_t> packed;
    if (!system::util::base64Decode(begin, static_cast<size_t>(end - begin), packed)) {
        refuse();
    }
    unpackRunLengthInto(packed, bytes);
}

std::vector<uint8_t> decodeByteBlob(const Json::Value& json) {
    std::vector<uint8_t> bytes;
    decodeByteBlobInto(json, bytes);
    return bytes;
}

} // namespace vemo::core
