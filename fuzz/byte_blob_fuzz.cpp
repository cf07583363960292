// Outside bytes through the run-length decoder and the byte-blob decoder.
// Besides not crashing: a refused blob throws only std::invalid_argument, a
// decoded length never exceeds what the stream can produce, decoding into a
// buffer that held other bytes gives what decoding afresh gives, and packing
// any input and unpacking it again gives the input back.
#include "system/codec/byte_blob.h"
#include "system/codec/rle_codec.h"
#include "system/util/base64.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void fuzzRawDecode(const std::vector<uint8_t>& packed) {
    uint32_t capacity = 64;
    std::vector<uint8_t> out(capacity);
    const int result = vemo::core::RLEDecode(packed.data(), uint32_t(packed.size()), out.data(), capacity);
    check(result >= 0 && result <= 2);
    if (result != 0) return;
    // Into a vector that held other bytes: the same bytes, zero-tailed alike.
    out.resize(capacity);
    std::vector<uint8_t> held(32, 0xEE);
    check(vemo::core::RLEDecode(packed.data(), uint32_t(packed.size()), held) == 0);
    check(held == out);
}

void fuzzBlob(const std::vector<uint8_t>& packed) {
    const std::string text = vemo::system::util::base64Encode(packed.data(), packed.size());
    try {
        const std::vector<uint8_t> bytes = vemo::core::decodeByteBlob(Json::Value(text));
        check(bytes.size() <= vemo::core::rleMaxUnpackedLength(packed.size()));
        std::vector<uint8_t> reused(bytes.size() + 7, 0xEE);
        vemo::core::decodeByteBlobInto(Json::Value(text), reused);
        check(reused == bytes);
    } catch (const std::invalid_argument&) {
    }
}

void fuzzRoundTrip(const std::vector<uint8_t>& bytes) {
    check(vemo::core::decodeByteBlob(vemo::core::encodeByteBlob(bytes)) == bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Exact-size copy, so reading past the input is caught.
    const std::vector<uint8_t> input(data, data + size);
    fuzzRawDecode(input);
    fuzzBlob(input);
    fuzzRoundTrip(input);
    return 0;
}
