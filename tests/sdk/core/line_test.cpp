/*
 * Checks the packed form of lines: one line becomes a blob of a single fixed-size record, and a
 * list becomes one blob of records back to back. The single decoder takes the blob itself, while
 * the list decoder looks for it in the "lines" member of a reply object.
 */
#include "core/line.h"

#include "system/codec/byte_blob.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::core {
namespace {

TEST(Line, one_line_is_a_blob_of_one_little_endian_record) {
    const Line line{1.0f, -2.0f, 0.5f, 0.0f, 258};
    const Json::Value json = toJson(line);
    ASSERT_TRUE(json.isString());
    const std::vector<uint8_t> bytes = decodeByteBlob(json);
    // Four floats and an int32 take 20 bytes, low byte first: 1.0f is 0x3F800000 and gives 00 00
    // 80 3F, and the id 258 is 0x0102 and gives 02 01 00 00.
    const std::vector<uint8_t> expected = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00,
                                           0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00};
    EXPECT_EQ(expected, bytes);
    const Line back = fromJson<Line>(json);
    EXPECT_EQ(-2.0f, back.startY);
    EXPECT_EQ(258, back.id);
}

TEST(Line, single_decoder_refuses_other_lengths_and_array_decoder_reads_lines_member) {
    const std::vector<Line> two = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, -10}};
    const Json::Value blob = toJson(two);
    ASSERT_TRUE(blob.isString());
    EXPECT_THROW(fromJson<Line>(blob), std::invalid_argument);
    EXPECT_THROW(fromJson<Line>(Json::Value("")), std::invalid_argument);

    Json::Value reply;
    // The list encoder returns a bare blob, so the test has to wrap it before decoding.
    reply["lines"] = blob;
    const std::vector<Line> back = fromJson<std::vector<Line>>(reply);
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(-10, back[1].id);
    EXPECT_EQ(3, back[0].endX);

    reply["lines"] = "";
    EXPECT_TRUE(fromJson<std::vector<Line>>(reply).empty());
}

TEST(Line, array_decoder_refuses_missing_non_string_and_ragged_blobs) {
    Json::Value ragged;
    // 30 bytes hold one record of 20 and half of another; unlike a whole number of records, that
    // is refused.
    ragged["lines"] = encodeByteBlob(std::vector<uint8_t>(30, 1));
    Json::Value number;
    number["lines"] = 5;
    for (const Json::Value& reply : {Json::Value(Json::objectValue), number, ragged}) {
        EXPECT_THROW(fromJson<std::vector<Line>>(reply), std::invalid_argument);
    }
}

} // namespace
} // namespace vemo::core
