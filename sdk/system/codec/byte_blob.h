// A byte vector as one JSON string: run-length packed, then base64. Every JSON
// field that carries raw bytes goes through here; pure functions, any thread.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <vector>

namespace vemo::core {

// An empty vector gives "".
Json::Value encodeByteBlob(const std::vector<uint8_t>& bytes);

// "" gives an empty vector. Throws std::invalid_argument("value") for a
// non-string, a stream without the "RLE" magic, or a header claiming more bytes
// than the stream could produce.
std::vector<uint8_t> decodeByteBlob(const Json::Value& json);

// The same two steps on bytes already out of their JSON string.
std::vector<uint8_t> unpackRunLength(const std::vector<uint8_t>& packed);

// The same into `bytes`, whose storage is reused: decoding a blob as long as
// the last one allocates nothing. Refusals as above; then `bytes` is unspecified.
void decodeByteBlobInto(const Json::Value& json, std::vector<uint8_t>& bytes);

} // namespace vemo::core
