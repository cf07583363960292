/*
 * Pins down how diagnosis requests, responses and messages turn into JSON and back. Sequence
 * numbers travel as text, modes as words, and other fields follow the conversions of the JSON
 * library. Much of the code deals with input that is absent, of the wrong type or out of range,
 * because the outcome differs by field: a default, zero, an unset optional or one of several
 * exception types. Callers that catch these errors depend on those types.
 */
#include "system/util/diagnosis/command_records.h"
#include "support/json_text.h"
#include "system/util/diagnosis/log_data.h"
#include "system/util/diagnosis/message_json.h"

#include <boost/lexical_cast.hpp>
#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <limits>

namespace vemo::system::util::diagnosis {
namespace {

using pilotdeck::test::parseJson;

TEST(DiagnosisJsonTest, options_without_time_out_keep_the_thirty_second_default)
{
    // The missing time-out keeps 30, while the explicit 0 below is taken as given, so absent and
    // zero are different requests.
    auto request = fromJson<SubscribeRequest>(parseJson(R"({"topic":"t","options":{"qos":"at_least_once"}})"));
    EXPECT_EQ(request.options.qos, Qos::at_least_once);
    EXPECT_EQ(request.options.timeoutInSeconds, 30);
    auto explicitZero = fromJson<SubscriptionOptions>(parseJson(R"({"qos":"exact_once","timeoutInSeconds":0})"));
    EXPECT_EQ(explicitZero.timeoutInSeconds, 0);
}

TEST(DiagnosisJsonTest, bad_qos_values_fail_with_the_qos_message)
{
    // A missing qos, missing options, a number, a wrong capital letter and a null document all end
    // in the same message; the reader does not tell them apart.
    for (const char* text : {R"({})", R"({"topic":"t"})", R"({"options":{"qos":1}})",
                             R"({"options":{"qos":"At_most_once"}})", R"({"options":{"timeoutInSeconds":5}})",
                             "null"}) {
        try {
            fromJson<SubscribeRequest>(parseJson(text));
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid argument for qos") << text;
        }
    }
    // A number that stands for no mode throws instead of producing a word that could not be read
    // back.
    EXPECT_THROW(qosToString(static_cast<Qos>(4)), std::invalid_argument);
}

TEST(DiagnosisJsonTest, qos_words_round_trip)
{
    for (Qos qos : {Qos::at_most_once, Qos::at_least_once, Qos::exact_once, Qos::resumable_mode})
        EXPECT_EQ(fromJson<Qos>(toJson(qos)), qos);
    EXPECT_EQ(toJson(Qos::resumable_mode).asString(), "resumable_mode");
}

TEST(DiagnosisJsonTest, sequence_numbers_travel_as_decimal_text)
{
    EXPECT_EQ(toJson(int64_t{-1}), Json::Value("-1"));
    // Text keeps all 19 digits, whereas a JSON reader that stores numbers as doubles loses
    // exactness above 2^53.
    EXPECT_EQ(toJson(std::numeric_limits<int64_t>::max()), Json::Value("9223372036854775807"));
    EXPECT_EQ(toJson(std::numeric_limits<uint64_t>::max()), Json::Value("18446744073709551615"));
    EXPECT_EQ(fromJson<SeqNumRange>(parseJson(R"({"first":"12","last":"-1"})")), (SeqNumRange{12, -1}));
    // Absent ends read as 0, not as the -1 that a reply uses for an empty range.
    EXPECT_EQ(fromJson<SeqNumRange>(parseJson("{}")), (SeqNumRange{0, 0}));
    EXPECT_EQ(fromJson<int64_t>(Json::Value("+5")), 5);
    // boost::lexical_cast accepts a sign for unsigned types and wraps the value, so "-1" becomes
    // 2^64 - 1 instead of an error.
    EXPECT_EQ(fromJson<uint64_t>(Json::Value("-1")), std::numeric_limits<uint64_t>::max());
}

TEST(DiagnosisJsonTest, malformed_sequence_numbers_throw_the_library_errors)
{
    // A sequence number given as a JSON number is refused, although an ordinary text field accepts
    // one, as the topic 7 further down does.
    EXPECT_THROW(fromJson<SeqNumRange>(parseJson(R"({"first":5})")), Json::LogicError);
    // Trailing letters, empty text and a value beyond 64 bits fail in the conversion of the text,
    // hence the different exception type.
    for (const char* text : {R"({"first":"1a"})", R"({"first":""})", R"({"first":"99999999999999999999"})"})
        EXPECT_THROW(fromJson<SeqNumRange>(parseJson(text)), boost::bad_lexical_cast) << text;
}

TEST(DiagnosisJsonTest, optional_time_out_is_set_only_by_integral_values)
{
    struct Case {
        const char* text;
        boost::optional<int32_t> expected;
    };
    // 50.0 counts as integral and 50.5 does not. 4294967295 is integral but does not fit int32_t,
    // so it too leaves the field unset instead of raising an error.
    const Case cases[] = {
        {R"({"timeoutInMs":"50"})", boost::none}, {R"({"timeoutInMs":50.0})", 50},
        {R"({"timeoutInMs":50.5})", boost::none}, {R"({"timeoutInMs":-3})", -3},
        {R"({"timeoutInMs":4294967295})", boost::none}, {R"({})", boost::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromJson<ReadRequest>(parseJson(c.text)).timeoutInMs, c.expected) << c.text;
    ReadRequest unset;
    // An unset time-out is left out of the object entirely, so reading it back gives unset again.
    EXPECT_FALSE(toJson(unset).isMember("timeoutInMs"));
    unset.timeoutInMs = 7;
    EXPECT_EQ(toJson(unset)["timeoutInMs"].asInt(), 7);
}

TEST(DiagnosisJsonTest, numbers_and_strings_convert_as_the_json_library_does)
{
    // Fractions are cut off, true counts as 1 and any non-zero number as true; a number is also
    // accepted for the topic and becomes text.
    EXPECT_EQ(fromJson<ReadRequest>(parseJson(R"({"subscriptionId":1.9})")).subscriptionId, 1);
    EXPECT_EQ(fromJson<ReadRequest>(parseJson(R"({"subscriptionId":true})")).subscriptionId, 1);
    EXPECT_TRUE(fromJson<ReadRequest>(parseJson(R"({"readMultipleMessages":2})")).readMultipleMessages);
    EXPECT_EQ(fromJson<ResumableSubscribeRequest>(parseJson(R"({"topic":7,"options":{"qos":"resumable_mode"}})")).topic,
              "7");
    EXPECT_THROW(fromJson<ReadRequest>(parseJson(R"({"subscriptionId":"1"})")), Json::LogicError);
    // Too large for int32_t and therefore an error, unlike the optional timeoutInMs, where the
    // same number reads as unset.
    EXPECT_THROW(fromJson<ReadRequest>(parseJson(R"({"subscriptionId":4294967295})")), Json::LogicError);
    EXPECT_THROW(fromJson<ReadRequest>(parseJson(R"({"readMultipleMessages":"yes"})")), Json::LogicError);
    EXPECT_THROW(fromJson<ResumableReadRequest>(parseJson(R"({"maxReadCount":-1})")), Json::LogicError);
}

TEST(DiagnosisJsonTest, argument_values_other_than_objects_fail_at_the_first_key)
{
    for (const char* text : {"[1]", R"("text")", "5", "true"})
        EXPECT_THROW(fromJson<UnsubscribeRequest>(parseJson(text)), Json::LogicError) << text;
    // A null value passes for an object without keys, so the id becomes 0, which is also a valid
    // subscription id.
    EXPECT_EQ(fromJson<UnsubscribeRequest>(Json::Value()).subscriptionId, 0);
}

TEST(DiagnosisJsonTest, missing_keys_read_as_null_not_as_constructor_defaults)
{
    // Null converts to 0, so after reading, an absent ackSeqNum and "0" look the same. Only the
    // optional time-out still shows that it was absent.
    auto request = fromJson<ResumableReadRequest>(parseJson(R"({"subscriptionId":3})"));
    EXPECT_EQ(request.subscriptionId, 3);
    EXPECT_EQ(request.ackSeqNum, 0);
    EXPECT_EQ(request.startSeqNum, 0);
    EXPECT_EQ(request.maxReadCount, 0u);
    EXPECT_FALSE(request.timeoutInMs);
}

TEST(DiagnosisJsonTest, resumable_subscribe_response_round_trips)
{
    ResumableSubscribeResponse response;
    response.subscriptionId = 4;
    response.subscriptionUuidString = "u";
    response.isResumeSucceed = true;
    // The mode and time-out differ from a default of 30 seconds, so a nested record that was not
    // copied would fail the comparison below.
    response.serverOptions = {Qos::resumable_mode, 12};
    response.serverSeqNumRange = {3, 9};
    response.serverLatestSeqNum = 9;
    response.serverLastAckSeqNum = 2;
    const Json::Value json = toJson(response);
    EXPECT_EQ(json["serverLatestSeqNum"], Json::Value("9"));
    EXPECT_EQ(json["serverOptions"]["qos"], Json::Value("resumable_mode"));
    auto back = fromJson<ResumableSubscribeResponse>(json);
    EXPECT_EQ(back.subscriptionId, 4);
    EXPECT_TRUE(back.isResumeSucceed);
    EXPECT_EQ(back.serverOptions, response.serverOptions);
    EXPECT_EQ(back.serverSeqNumRange, response.serverSeqNumRange);
    EXPECT_EQ(back.serverLastAckSeqNum, 2);
    // The valid qos is needed: without it the reader would raise the qos error, and the bad flag
    // would not be what is tested.
    EXPECT_THROW(fromJson<ResumableSubscribeResponse>(parseJson(R"({"isResumeSucceed":"x","serverOptions":{"qos":"exact_once"}})")),
                 Json::LogicError);
}

TEST(DiagnosisJsonTest, message_timestamp_keeps_only_the_low_32_bits)
{
    vemo::message::Message<LogData> message;
    // 2^32 + 7 sets one bit above the low 32, which is lost on writing, so 7 is what comes back.
    message.timestamp = (int64_t{1} << 32) + 7;
    message.payload = LogData{"vemo.system.io.FileStream", 3, "disk full"};
    const Json::Value json = toJson(message);
    EXPECT_EQ(json["timestamp"].asUInt(), 7u);
    EXPECT_EQ(json["payload"]["logLevel"], Json::Value(3));
    EXPECT_EQ(json["payload"]["logSource"].asString(), "vemo.system.io.FileStream");
    auto back = fromJson<vemo::message::Message<LogData>>(json);
    EXPECT_EQ(back.timestamp, 7);
    EXPECT_EQ(back.payload, message.payload);
    // The largest 32-bit value must stay positive; read as a signed 32-bit number it would turn
    // into -1.
    auto text = fromJson<vemo::message::Message<std::string>>(parseJson(R"({"timestamp":4294967295,"payload":"p"})"));
    EXPECT_EQ(text.timestamp, 4294967295);
    EXPECT_EQ(text.payload, "p");
}

} // namespace
} // namespace vemo::system::util::diagnosis
