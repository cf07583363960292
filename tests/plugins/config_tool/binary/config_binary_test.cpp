// The binary configuration blob byte for byte: tags, payloads, the dictionary
// and the one-byte limits.
#include "config_tool/binary/config_binary.h"

#include "support/json_text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using pilotdeck::test::parseJson;
using vemo::kairon::pilot_deck::binaryConfigDictionary;
using vemo::kairon::pilot_deck::findDictionaryWord;
using vemo::kairon::pilot_deck::serializeConfigBinary;

// Formats each byte as two uppercase hexadecimal digits with single spaces between, the notation
// the expected values below are written in. The bytes 0x50 and 0x00 give "50 00", and an empty
// vector gives an empty string.
std::string hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    for (const uint8_t byte : bytes) {
        // Two digits, the space and the terminating zero fill the four characters exactly.
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", byte);
        text += digits;
    }
    // Drops the space after the last byte. The check is needed because pop_back on an empty string
    // is undefined.
    if (!text.empty())
        text.pop_back();
    return text;
}

// The letters of a literal string as hexadecimal bytes.
std::string letters(const std::string& word)
{
    // "Bumper" gives "42 75 6D 70 65 72". There is no space at either end, so a caller that puts
    // more bytes around the letters adds its own.
    return hex(std::vector<uint8_t>(word.begin(), word.end()));
}

// For documents that must encode. It uses EXPECT because ASSERT cannot be used in a function that
// returns a value, so after a failure the bytes at hand are still returned and compared.
std::string encoded(const Json::Value& document)
{
    // A serializer that appended instead of replacing would leave "EE" in front of every expected
    // text.
    std::vector<uint8_t> out{0xEE};  // emptied first
    std::string error;
    EXPECT_TRUE(serializeConfigBinary(document, out, error)) << error;
    // Holds even for the two bytes of "{}", so the room is reserved ahead and does not come from
    // growth.
    EXPECT_GE(out.capacity(), 256u);
    return hex(out);
}

TEST(ConfigBinary, value_table)
{
    struct Row {
        const char* label;
        const char* document;
        std::string bytes;
    };
    // The worked example reads: 50 01 is an object of one member, 18 the dictionary index of
    // "lidar", 50 01 the inner object, 2F "hibernate_time", 1A an integer and 3C 00 00 00 the
    // value 60, lowest byte first. A string in the dictionary is 31 and its index; another is 30,
    // its length and its letters. An unknown member name becomes 4A, which is 74, the dictionary's
    // size, and the name itself is not written.
    const Row rows[] = {
        {"worked example", R"({"lidar": {"hibernate_time": 60}})", "50 01 18 50 01 2F 1A 3C 00 00 00"},
        {"empty object", "{}", "50 00"},
        {"empty array", "[]", "40 00"},
        {"null", "null", "00"},
        {"booleans", "[true, false]", "40 02 60 61"},
        {"real", "1.5", "20 00 00 C0 3F"},
        {"real narrowed to the nearest float", "0.36", "20 EC 51 B8 3E"},
        {"negative integer", "-1", "1A FF FF FF FF"},
        {"integer little-endian", "305419896", "1A 78 56 34 12"},
        {"empty string", R"("")", "30 00"},
        {"driving model is a literal", R"({"base": {"driving_model": "differential"}})",
         "50 01 00 50 01 43 30 0C " + letters("differential")},
        {"docking method is a word", R"({"docking": {"docking_method": "laserpattern"}})", "50 01 1F 50 01 22 31 24"},
        {"sensor type word", R"("bumper")", "31 0C"},
        {"wall sensor is a literal", R"("wall_sensor")", "30 0B " + letters("wall_sensor")},
        {"words match exactly", R"("Bumper")", "30 06 " + letters("Bumper")},
        {"unknown member name", R"({"colour": 1})", "50 01 4A 1A 01 00 00 00"},
        {"array elements in order", R"([3, "x", null])", "40 03 1A 03 00 00 00 31 0E 00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(encoded(parseJson(row.document)), row.bytes);
    }
}

TEST(ConfigBinary, array_elements_never_set_encode_as_null)
{
    Json::Value array(Json::arrayValue);
    // Assigning index 2 makes the size 3 without storing elements 0 and 1. The count must still be
    // 03, with a 00 for each of the two gaps.
    array[2] = 7;
    EXPECT_EQ(encoded(array), "40 03 00 00 1A 07 00 00 00");
}

TEST(ConfigBinary, members_in_byte_order_of_their_names_whatever_the_order_made)
{
    // The members are added in reverse of their byte order. The expected indices run 43, 05, 27,
    // 09, so the order comes from the names and not from the dictionary positions.
    Json::Value document;
    Json::Value& base = document["base"];
    base["low_battery_auto_homing"] = false;
    base["kairon_core_pose"]["head_up"] = true;
    base["hardware_version"] = 1;
    base["driving_model"] = "holonomic";
    EXPECT_EQ(encoded(document), "50 01 00 50 04 "
                                 "43 30 09 " + letters("holonomic") + " "
                                 "05 1A 01 00 00 00 "
                                 "27 50 01 26 60 "
                                 "09 61");
}

TEST(ConfigBinary, every_dictionary_word_and_its_index)
{
    // A word's position is the byte written for it, so inserting, removing or moving a word
    // changes what existing blobs mean. The size and three fixed positions catch such a shift,
    // which the loop alone would not.
    ASSERT_EQ(binaryConfigDictionary.size(), 74u);
    EXPECT_STREQ(binaryConfigDictionary.front(), "base");
    EXPECT_STREQ(binaryConfigDictionary[42], "aperture");
    EXPECT_STREQ(binaryConfigDictionary.back(), "docking_move_speed");
    for (size_t i = 0; i < binaryConfigDictionary.size(); ++i) {
        const std::string word = binaryConfigDictionary[i];
        SCOPED_TRACE(word);
        EXPECT_EQ(findDictionaryWord(word), i);
        // Room for two digits and the terminating zero; the largest index, 73, prints as "49".
        char index[3];
        std::snprintf(index, sizeof index, "%02X", static_cast<unsigned>(i));
        EXPECT_EQ(encoded(Json::Value(word)), std::string("31 ") + index);
        Json::Value object;
        // The same index serves a word as a member name, there without the 31 in front; the null
        // value adds the final 00.
        object[word] = Json::Value();
        EXPECT_EQ(encoded(object), std::string("50 01 ") + index + " 00");
    }
    // A word not found gives the size of the dictionary, one past the last index.
    EXPECT_EQ(findDictionaryWord("differential"), 74);
    EXPECT_EQ(findDictionaryWord(""), 74);
}

TEST(ConfigBinary, limits_of_the_one_byte_counts)
{
    // "s" is not in the dictionary, so each entry takes three bytes: 30, 01 and the letter.
    const auto manyStrings = [](int count) {
        Json::Value array(Json::arrayValue);
        for (int i = 0; i < count; ++i)
            array.append("s");
        return array;
    };
    const auto manyMembers = [](int count) {
        Json::Value object(Json::objectValue);
        // The names must differ, since a repeated name would overwrite its member and leave the
        // count short.
        for (int i = 0; i < count; ++i)
            object["m" + std::to_string(1000 + i)] = 0;
        return object;
    };
    std::vector<uint8_t> out;
    std::string error;

    ASSERT_TRUE(serializeConfigBinary(Json::Value(std::string(255, 'a')), out, error));
    // Tag, length byte and 255 letters.
    EXPECT_EQ(out.size(), 257u);
    EXPECT_EQ(hex({out[0], out[1]}), "30 FF");
    ASSERT_TRUE(serializeConfigBinary(manyStrings(255), out, error));
    EXPECT_EQ(out.size(), 2u + 255 * 3);
    ASSERT_TRUE(serializeConfigBinary(manyMembers(255), out, error));
    EXPECT_EQ(hex({out[0], out[1]}), "50 FF");

    struct Row {
        const char* label;
        Json::Value document;
        const char* error;
    };
    Json::Value longDriver;
    // A harmless first sensor puts the faulty one at index 1, so the path in the error has to
    // carry the real index.
    longDriver["base"]["sensors"][0]["id"] = 1;
    longDriver["base"]["sensors"][1]["driver"] = std::string(256, 'd');
    Json::Value manyApertures;
    manyApertures["lidar"]["aperture"] = manyStrings(256);
    Json::Value nested(Json::arrayValue);
    // append returns the element just added, so the object lands inside the inner array at [0][0].
    // With an array at the root the path starts with the index.
    nested.append(Json::Value(Json::arrayValue)).append(manyMembers(256));
    const Row rows[] = {
        {"string of 256 bytes", longDriver, "base.sensors[1].driver: string of 256 bytes exceeds 255"},
        {"array of 256 entries", manyApertures, "lidar.aperture: array of 256 entries exceeds 255"},
        {"object of 256 members", nested, "[0][0]: object of 256 entries exceeds 255"},
        {"integer beyond 32 bits", parseJson(R"({"base": {"model_id": 4294967296}})"),
         "base.model_id: integer 4294967296 is outside the 32-bit range"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Old content shows that a failure empties the output rather than leaving earlier or
        // partly written bytes.
        out = {1, 2, 3};
        error.clear();
        EXPECT_FALSE(serializeConfigBinary(row.document, out, error));
        EXPECT_EQ(error, row.error);
        EXPECT_TRUE(out.empty());
    }
}

} // namespace
