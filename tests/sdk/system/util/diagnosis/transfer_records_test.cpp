/*
 * Checks the records used for moving files and messages over the diagnosis protocol, converting
 * them to JSON and back. Byte blobs and 64-bit sizes travel as text, lists are read one element at
 * a time, and nested records are converted along with their parent.
 */
#include "system/util/diagnosis/transfer_records.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

namespace vemo::system::util::diagnosis {
namespace {

using pilotdeck::test::parseJson;

TEST(TransferRecordsTest, byte_blobs_round_trip_and_refuse_non_strings)
{
    // The leading zero bytes must survive the text form; code that treated the data as a C string
    // would lose them and the 7.
    FileReadResponse response{3, 4, {0, 0, 0, 0, 7}};
    const Json::Value json = toJson(response);
    EXPECT_TRUE(json["data"].isString());
    EXPECT_EQ(fromJson<FileReadResponse>(json).data, response.data);
    EXPECT_EQ(toJson(DataChunk{})["data"], Json::Value(""));
    EXPECT_TRUE(fromJson<DataChunk>(parseJson(R"({"read":0,"data":""})")).data.empty());
    try {
        // A blob that is not text raises invalid_argument, not the LogicError that other mistyped
        // fields give.
        fromJson<DataChunk>(parseJson(R"({"data":5})"));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "value");
    }
}

TEST(TransferRecordsTest, file_lists_read_element_by_element)
{
    auto list = fromJson<FileInfoList>(
        parseJson(R"({"list":[{"dateStr":"2024-01-02","timeStr":"10:11","size":"18446744073709551615"}]})"));
    ASSERT_EQ(list.list.size(), 1u);
    EXPECT_EQ(list.list[0].size, UINT64_MAX);
    EXPECT_EQ(list.list[0].dateStr, "2024-01-02");
    // A missing list, null, plain text and an object without members all count as an empty list,
    // with no error.
    for (const char* text : {R"({})", R"({"list":null})", R"({"list":"abc"})", R"({"list":{}})"})
        EXPECT_TRUE(fromJson<FileInfoList>(parseJson(text)).list.empty()) << text;
    // Once the object has a member, its value 1 is taken for a file record, and looking up a key
    // in a number throws.
    EXPECT_THROW(fromJson<FileInfoList>(parseJson(R"({"list":{"a":1}})")), Json::LogicError);
}

TEST(TransferRecordsTest, nested_records_and_64_bit_texts_round_trip)
{
    // 2^40 does not fit in 32 bits, so a narrowing anywhere on the way would change the size.
    FileInfoReadRequest request{{"d", "t", 1ull << 40}, 5, 6};
    auto back = fromJson<FileInfoReadRequest>(toJson(request));
    EXPECT_EQ(back.info.size, 1ull << 40);
    EXPECT_EQ(toJson(request)["offset"], Json::Value("5"));
    EXPECT_EQ(back.size, 6u);

    TopicMessageRecord record{"i", "t", {9, "p"}, -2};
    auto copy = fromJson<TopicMessageRecord>(toJson(record));
    EXPECT_EQ(copy.message.timestamp, 9);
    EXPECT_EQ(copy.message.payload, "p");
    EXPECT_EQ(copy.flags, -2);

    // The coefficients take whole numbers and booleans too, true becoming 1.0, but text is
    // refused.
    auto coefficients = fromJson<CoefficientSet>(parseJson(R"({"a":1.5,"b":true,"f":-2})"));
    EXPECT_DOUBLE_EQ(coefficients.a, 1.5);
    EXPECT_DOUBLE_EQ(coefficients.b, 1.0);
    EXPECT_DOUBLE_EQ(coefficients.f, -2.0);
    EXPECT_THROW(fromJson<CoefficientSet>(parseJson(R"({"a":"x"})")), Json::LogicError);
    EXPECT_TRUE(toJson(SupportFlag{true})["isSupported"].asBool());
    EXPECT_EQ(toJson(NameId{"n"}), parseJson(R"({"id":"n"})"));
}

} // namespace
} // namespace vemo::system::util::diagnosis
