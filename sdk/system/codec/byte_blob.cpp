#include "system/codec/byte_blob.h"

#include "system/codec/rle_codec.h"
#include "system/util/base64.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vemo::core {
namespace {

constexpr uint32_t ENCODE_SLACK = 16;
constexpr uint32_t ENCODE_GROWTH = 64;

[[noreturn]] void refuse() { throw std::invalid_argument("value"); }

std::vector<uint8_t> packRunLength(const std::vector<uint8_t>& bytes) {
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

std::vector<uint8_t> unpackRunLength(const std::vector<uint8_t>& packed) {
    if (packed.size() > std::numeric_limits<uint32_t>::max()) {
        refuse();
    }
    const uint32_t count = static_cast<uint32_t>(packed.size());
    const uint64_t initial = std::max<uint64_t>(16, 2ull * count);
    uint32_t capacity = static_cast<uint32_t>(std::min<uint64_t>(initial, std::numeric_limits<uint32_t>::max()));
    std::vector<uint8_t> bytes(capacity);
    int result = RLEDecode(packed.data(), count, bytes.data(), capacity);
    if (result == 1) {
        if (capacity > rleMaxUnpackedLength(count)) {
            refuse();
        }
        bytes.assign(capacity, 0);
        result = RLEDecode(packed.data(), count, bytes.data(), capacity);
    }
    if (result != 0) {
        refuse();
    }
    bytes.resize(capacity);
    return bytes;
}

std::vector<uint8_t> decodeByteBlob(const Json::Value& json) {
    if (!json.isString()) {
        refuse();
    }
    const char* begin = nullptr;
    const char* end = nullptr;
    json.getString(&begin, &end);
    if (begin == end) {
        return {};
    }
    std::vector<uint8_t> packed;
    if (!system::util::base64Decode(begin, static_cast<size_t>(end - begin), packed)) {
        refuse();
    }
    return unpackRunLength(packed);
}

} // namespace vemo::core
