/*
 * Checks Base64 encoding and decoding with fixed tables, edge cases and a round trip over a range
 * of lengths. Encoding gives the standard alphabet with padding. Decoding is more lenient: it
 * takes text without padding, accepts other characters for the last two symbols and reads unknown
 * ones as zero.
 */
#include "system/util/base64.h"

#include <gtest/gtest.h>

namespace vemo::system::util {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(Base64, encode_table)
{
    // One, two and three input bytes cover the endings "==", "=" and none. The bytes fb ff bf
    // split into the 6-bit groups 62, 63, 62, 63 and so reach "+" and "/".
    struct Case {
        Bytes bytes;
        const char* text;
    } const cases[] = {
        {{97, 98, 99}, "YWJj"},
        {{0}, "AA=="},
        {{97, 98}, "YWI="},
        {{0xfb, 0xff, 0xbf}, "+/+/"},
        {{'h', 'e', 'l', 'l', 'o'}, "aGVsbG8="},
    };
    for (const Case& c : cases) EXPECT_EQ(base64Encode(c.bytes.data(), c.bytes.size()), c.text) << c.text;
}

TEST(Base64, encode_of_nothing_leaves_the_output_alone)
{
    std::string text = "kept";
    // A null pointer counts as no input even with a length of 3.
    base64Encode(nullptr, 3, text);
    base64Encode("x", 0, text);
    EXPECT_EQ(text, "kept");
}

TEST(Base64, decode_table)
{
    // Two characters carry 12 bits, enough for one byte, and three carry 18, enough for two. One
    // alone carries 6 and yields nothing, so "Y" succeeds with empty output.
    struct Case {
        const char* text;
        Bytes bytes;
    } const cases[] = {
        {"AA==", {0}},
        {"YQ", {97}},
        {"YWI", {97, 98}},
        {"YWI=", {97, 98}},
        {"YWJj", {97, 98, 99}},
        {"aGVsbG8=", {'h', 'e', 'l', 'l', 'o'}},
        {"-_-_", {0xfb, 0xff, 0xbf}}, // like "+/+/"
        {".,.,", {0xfb, 0xff, 0xbf}},
        {"YWJjY", {97, 98, 99}},      // a lone last character adds nothing
        {"Y", {}},
        {"!!!!", {0, 0, 0}},          // unknown characters read as zero
    };
    for (const Case& c : cases) {
        // Prefilled to show that decoding replaces the content instead of appending to it.
        Bytes bytes{1, 2};
        EXPECT_TRUE(base64Decode(std::string(c.text), bytes)) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
}

TEST(Base64, decode_of_no_text_fails_with_empty_output)
{
    Bytes bytes{1};
    EXPECT_FALSE(base64Decode(nullptr, 4, bytes));
    // Failure also clears the output, so no old bytes remain for the caller.
    EXPECT_TRUE(bytes.empty());
    bytes = {1};
    EXPECT_FALSE(base64Decode("", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(Base64, every_length_round_trips)
{
    Bytes data;
    for (int n = 0; n < 64; ++n) {
        std::string text;
        base64Encode(data.data(), data.size(), text);
        Bytes back;
        // At n = 0 the encoded text is empty, and decoding that reports failure.
        EXPECT_EQ(base64Decode(text, back), n > 0);
        EXPECT_EQ(back, data) << n;
        // Appending after the checks makes the data n bytes long at the top of each pass. The cast
        // keeps the low 8 bits, and as 37 is odd the bytes all differ.
        data.push_back(static_cast<uint8_t>(n * 37 + 11));
    }
}

TEST(Base64, decode_reads_nothing_beyond_the_given_length)
{
    // The buffer holds more than the length says; only "YQ" counts.
    Bytes bytes;
    // Reading on past the 2 given characters would also add the bytes for "abc".
    EXPECT_TRUE(base64Decode("YQ==YWJj", 2, bytes));
    EXPECT_EQ(bytes, Bytes{97});
}

} // namespace
} // namespace vemo::system::util
