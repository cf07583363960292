/*
 * Pins the wire form of requests and the reading of replies, without a socket. Requests are
 * compared byte for byte, with their id and terminator. Replies pass through two steps, parsing
 * the text and then decoding the value, and the tables cover the second step with values that are
 * valid JSON but not valid replies. A separate table maps error replies to numbers, and the last
 * test covers text that fails in the first step.
 */
#include "robot_platforms/detail/kairon_wire_format.h"

#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

// For texts that must parse. The check is a non-fatal one, as a fatal one cannot be used in a
// function that returns a value.
Json::Value parseWire(const std::string& text)
{
    Json::Value value;
    EXPECT_TRUE(parseReplyText(text.data(), text.size(), value)) << text;
    return value;
}

TEST(KaironWireFormat, request_frame_is_compact_text_line_feed_and_terminator)
{
    // The first id, 65536, is one more than 16 bits hold; the later 4294967295 is the largest that
    // 32 bits hold. Both must be written in full as unsigned numbers.
    KaironTcpRequest request{"getpose", Json::Value()};
    const auto frame = encodeRequestFrame(request, 65536);
    EXPECT_EQ(std::string(frame.begin(), frame.end()),
              "{\"args\":null,\"command\":\"getpose\",\"request_id\":65536}\n\r\n\r\n");

    request.args["z"] = "\xC3\xA9";  // members in name order, text as the writer escapes it
    request.args["a"] = Json::Value(Json::arrayValue);
    const auto withArgs = encodeRequestFrame(request, 4294967295u);
    EXPECT_EQ(std::string(withArgs.begin(), withArgs.end()),
              "{\"args\":{\"a\":[],\"z\":\"\\u00e9\"},\"command\":\"getpose\",\"request_id\":4294967295}\n\r\n\r\n");
}

TEST(KaironWireFormat, envelope_holds_exactly_command_and_args)
{
    // The envelope has no request_id; the frame encoder is the one that writes it.
    const Json::Value envelope = encodeRequestEnvelope({"setpose", parseWire("{\"x\":1}")});
    EXPECT_EQ(envelope.getMemberNames(), (std::vector<std::string>{"args", "command"}));
    EXPECT_EQ(envelope["args"], parseWire("{\"x\":1}"));
}

TEST(KaironWireFormat, replies_decode_only_with_a_readable_id_and_a_result)
{
    // The id must be a number with a whole value from 0 to 4294967295. So 12.0 passes and 12.5
    // does not, 4294967296 is one too large, and the string "12" and true are not converted. A
    // null result counts as no result, while 0 is a real one.
    const std::pair<const char*, bool> table[] = {
        {R"({"request_id":12,"result":{"x":1}})", true},
        {R"({"request_id":4294967295,"result":0})", true},
        {R"({"request_id":12,"result":null})", false},
        {R"({"result":true})", false},
        {R"({"request_id":12})", false},
        {R"({"request_id":null,"result":1})", false},
        {R"({"request_id":-1,"result":1})", false},
        {R"({"request_id":4294967296,"result":1})", false},
        {R"({"request_id":"12","result":1})", false},
        {R"({"request_id":[12],"result":1})", false},
        {R"({"request_id":12.5,"result":1})", false},
        {R"({"request_id":true,"result":1})", false},
        {R"({"request_id":12.0,"result":1})", true},
        {R"([12, 1])", false},
        {R"("text")", false},
    };
    for (const auto& [text, decodes] : table) {
        const auto response = decodeReply(parseWire(text));
        EXPECT_EQ(bool(response), decodes) << text;
    }
    // An unknown member must not stop the decoding.
    const auto response = decodeReply(parseWire(R"({"request_id":12,"result":{"x":1},"extra":2})"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->request_id, 12u);
    EXPECT_EQ(response->result, parseWire(R"({"x":1})"));
}

TEST(KaironWireFormat, error_words_are_read_only_when_code_is_zero)
{
    // Three kinds of answer: a number for a known word, -1 for a word that is not known, compared
    // with case, and 0 when there is no error to read. None means that codestr is there but code
    // is not readable as an unsigned whole number: -1, "0", 0.5 and both booleans. Without codestr
    // even a code of -1 gives 0, and 0.0 counts as zero.
    const std::pair<const char*, boost::optional<int>> table[] = {
        {R"({"code":0,"codestr":"unauthorized"})", 4},
        {R"({"code":0,"codestr":"path_find_fail"})", 6},
        {R"({"code":0,"codestr":"unsupported_command"})", 7},
        {R"({"code":0,"codestr":"invalid_arguments"})", 10},
        {R"({"code":0,"codestr":"out_of_resource"})", 11},
        {R"({"code":0,"codestr":"operation_fail"})", 12},
        {R"({"code":0,"codestr":"Unauthorized"})", -1},
        {R"({"code":0,"codestr":""})", -1},
        {R"({"code":0,"codestr":"done"})", 0},
        {R"({"code":1,"codestr":"unauthorized"})", 0},
        {R"({"codestr":"unauthorized"})", 0},
        {R"({"code":-1})", 0},
        {R"([1])", 0},
        {R"({"code":-1,"codestr":"unauthorized"})", boost::none},
        {R"({"code":"0","codestr":"unauthorized"})", boost::none},
        {R"({"code":0,"codestr":["unauthorized"]})", boost::none},
        {R"({"code":0.5,"codestr":"unauthorized"})", boost::none},
        {R"({"code":false,"codestr":"unauthorized"})", boost::none},
        {R"({"code":true,"codestr":"unauthorized"})", boost::none},
        {R"({"code":0.0,"codestr":"unauthorized"})", 4},
    };
    for (const auto& [text, value] : table)
        EXPECT_EQ(replyErrorValue(parseWire(text)), value) << text;
}

TEST(KaironWireFormat, text_that_is_not_json_does_not_parse)
{
    Json::Value value;
    // The 5000 open brackets must come back as false, not as an exception from the parser's
    // nesting limit or an exhausted stack. The message is cut to 20 characters to keep them out of
    // the output.
    for (const std::string& text : std::vector<std::string>{"", "{\"a\":", "not json", std::string(5000, '[')})
        EXPECT_FALSE(parseReplyText(text.data(), text.size(), value)) << text.substr(0, 20);
}

} // namespace
} // namespace vemo::robot_platforms::detail
