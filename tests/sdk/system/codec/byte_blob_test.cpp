/*
 * Pins down the byte blob codec, which stores bytes as base64 text of a packed form, through a
 * fixed text, round trips and hand-packed input that the encoder did not make.
 */
#include "system/codec/byte_blob.h"

#include "system/util/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace vemo::core {
namespace {

using Bytes = std::vector<uint8_t>;

Json::Value blobOfPacked(const Bytes& packed) {
    return Json::Value(system::util::base64Encode(packed.data(), packed.size()));
}

TEST(ByteBlob, encodes_golden_text_and_empty_vector_as_empty_string) {
    EXPECT_EQ(Json::Value("UkxFgX8DAAAAYWJj"), encodeByteBlob({0x61, 0x62, 0x63}));
    EXPECT_EQ(Json::Value(""), encodeByteBlob({}));
    EXPECT_EQ(Bytes(), decodeByteBlob(Json::Value("")));
}

TEST(ByteBlob, round_trips_runs_and_random_bytes) {
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(3);
    Bytes noise(5000);
    for (auto& b : noise) b = uint8_t(random());
    Bytes grid(100000, 0);
    for (size_t i = 30000; i < 60000; ++i) grid[i] = 255;
    // 0x81 also occurs within the packed form, so it is tried as data, alone and in a long run.
    for (const Bytes& bytes : {noise, grid, Bytes(1, 0x81), Bytes(70000, 0x81)}) {
        EXPECT_EQ(bytes, decodeByteBlob(encodeByteBlob(bytes)));
    }
}

TEST(ByteBlob, decodes_stream_longer_than_twice_its_packed_size) {
    // Twelve packed bytes open to 200, so the decoder may not limit its output to twice the input.
    const Bytes packed = {0x52, 0x4C, 0x45, 0x81, 0x7F, 200, 0, 0, 0, 0x81, 200, 7};
    EXPECT_EQ(Bytes(200, 7), decodeByteBlob(blobOfPacked(packed)));
}

TEST(ByteBlob, refuses_non_strings_missing_magic_and_hostile_lengths) {
    const Bytes gigabytes = {0x52, 0x4C, 0x45, 0x81, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0xFF, 0x00};
    const std::vector<Json::Value> refused = {
        Json::Value(5), Json::Value(), Json::Value(Json::arrayValue), Json::Value(true),
        blobOfPacked({'X', 'L', 'E', 0x81, 0x7F, 1, 0, 0, 0, 1}),
        blobOfPacked({'R', 'L'}),
        blobOfPacked(gigabytes),
    };
    // Each input must raise invalid_argument with the text "value"; ADD_FAILURE reports one that
    // decodes and lets the loop continue.
    for (const Json::Value& json : refused) {
        try {
            decodeByteBlob(json);
            ADD_FAILURE() << json.toStyledString();
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ("value", e.what());
        }
    }
}

} // namespace
} // namespace vemo::core
