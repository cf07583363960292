/*
 * Checks the conversion of bytes to hex digits and back, and of sixteen bytes to and from dashed
 * text. The two directions report bad input differently: hexDecode answers with an empty string,
 * while uuidFromString returns false and may already have written to its output.
 */
#include "system/util/hex_text.h"

#include <gtest/gtest.h>

#include <numeric>

namespace vemo::system::util {
namespace {

TEST(HexText, encodes_two_digits_per_byte)
{
    const uint8_t bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    // 0x00 and 0x0f show that a small byte keeps its leading zero. The last argument chooses upper
    // case.
    EXPECT_EQ(bytesToHex(bytes, 4, false), "000fa0ff");
    EXPECT_EQ(bytesToHex(bytes, 4, true), "000FA0FF");
    EXPECT_EQ(bytesToHex(bytes, 0, true), "");
    // 0xab is negative where char is signed, so it must be widened as an unsigned byte to give
    // "ab".
    EXPECT_EQ(hexEncode(std::string("\x01\xab", 2)), "01ab");
}

TEST(HexText, decode_table_including_refusals)
{
    struct Case {
        const char* text;
        std::string bytes;
    } const cases[] = {
        {"0A0b", "\x0a\x0b"}, {"", ""},   {"0g", ""}, {"abc", ""},
        {"ff00", std::string("\xff\x00", 2)}, {"+1", ""}, {" 1", ""},
    };
    // An empty result stands for both empty input and refused input, so a caller who must tell
    // them apart has to look at the text.
    for (const Case& c : cases) EXPECT_EQ(hexDecode(c.text), c.bytes) << c.text;
}

TEST(HexText, uuid_text_of_bytes)
{
    uint8_t bytes[16];
    std::iota(bytes, bytes + 16, 0);
    EXPECT_EQ(uuidToString(bytes), "00010203-0405-0607-0809-0a0b0c0d0e0f");
    EXPECT_EQ(uuidToString(bytes, true), "00010203-0405-0607-0809-0A0B0C0D0E0F");
}

TEST(HexText, uuid_from_text_accepts_dashes_and_either_case)
{
    std::vector<uint8_t> expected(16);
    std::iota(expected.begin(), expected.end(), 0);
    for (const char* text : {"00010203-0405-0607-0809-0a0b0c0d0e0f", "000102030405060708090a0b0c0d0e0f",
                             "00010203-0405-0607-0809-0A0B0C0D0E0F"}) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(uuidFromString(text, bytes)) << text;
        EXPECT_EQ(bytes, expected) << text;
    }
}

TEST(HexText, uuid_from_text_refusals)
{
    std::vector<uint8_t> bytes{7};
    EXPECT_FALSE(uuidFromString("0001020304050607", bytes)); // too few digits
    EXPECT_EQ(bytes, std::vector<uint8_t>{7});               // untouched
    EXPECT_FALSE(uuidFromString("000102030405060708090a0b0c0d0e0f00", bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{7});

    EXPECT_FALSE(uuidFromString("0001zz030405060708090a0b0c0d0e0f", bytes));
    // The text has the right number of digits, so the output already has its full size when the
    // pair "zz" fails.
    ASSERT_EQ(bytes.size(), 16u); // the pairs before the bad one are kept
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x01);
    // Cut into pairs, these 32 characters include "-1", " f" and " a", which a lenient number
    // parser such as strtol would take.
    EXPECT_FALSE(uuidFromString("-1 f0203040506070809 a0b0c0d0e0f", bytes));
}

} // namespace
} // namespace vemo::system::util
