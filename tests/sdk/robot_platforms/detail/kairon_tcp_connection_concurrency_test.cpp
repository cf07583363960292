/*
 * Drives a connection over loopback against a fake robot and checks both the bytes it writes and
 * how it treats what comes back. A test usually gives the robot its handlers before connecting,
 * sends through the fixture and waits until the recorder holds the expected number of outcomes.
 * Replies are matched to requests by request_id rather than by position, so the robot can delay,
 * reorder, split or merge them. Replies that must be dropped go out ahead of a valid one on the
 * same stream: once the valid one completes, the bad ones have been handled and their log lines
 * can be counted.
 */
#include "robot_platforms/detail/kairon_tcp_connection.h"

#include "sdk/robot_platforms/detail/kairon_tcp_connection_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::detail::test {
namespace {

TEST_F(KaironTcpConnectionTest, request_frames_are_compact_json_with_line_feed_and_terminator)
{
    // nextRequestId() only peeks: the first request sent below still gets this id, and after two
    // sends it returns first + 2. The low 16 bits start at zero, and a start below 2^31 leaves
    // more than two billion ids before a 32-bit counter wraps.
    const uint32_t first = connection->nextRequestId();
    EXPECT_EQ(first % 65536, 0u);
    EXPECT_LT(first, 1u << 31);
    connectToRobot();
    Json::Value args;
    args["x"] = 1.5;
    args["name"] = "dock";
    send("getpose");
    send("setpose", args);
    ASSERT_TRUE(robot.waitForRequests(2));

    const std::string id0 = std::to_string(first), id1 = std::to_string(first + 1);
    // Keys come out in alphabetical order because JsonCpp keeps object members sorted, which makes
    // an exact text comparison possible. Each frame is the JSON text, one line feed, then the
    // \r\n\r\n terminator.
    EXPECT_EQ(robot.received(), "{\"args\":null,\"command\":\"getpose\",\"request_id\":" + id0 + "}\n\r\n\r\n"
                                "{\"args\":{\"name\":\"dock\",\"x\":1.5},\"command\":\"setpose\",\"request_id\":" +
                                    id1 + "}\n\r\n\r\n");
    EXPECT_EQ(connection->nextRequestId(), first + 2);
}

TEST_F(KaironTcpConnectionTest, requests_queued_before_connect_are_written_in_submission_order)
{
    // Echoing the command name as the result lets the check below pair each outcome with its own
    // request, whatever order they complete in.
    robot.onOther([](const Json::Value& request, FakeRobotPeer& peer) {
        peer.send(FakeRobot::replyFrame(request, request["command"]));
    });
    const char* commands[] = {"setpose", "moveto", "getpose", "rotate", "stop"};
    for (const char* command : commands)
        send(command);
    connectToRobot();
    ASSERT_TRUE(done.waitFor(5));

    const auto requests = robot.requests();
    ASSERT_EQ(requests.size(), 5u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i]["command"].asString(), commands[i]);
        if (i > 0) {
            // Consecutive ids in the order received show that no id was skipped or reordered while
            // the requests waited for the connection.
            EXPECT_EQ(requests[i]["request_id"].asUInt(), requests[i - 1]["request_id"].asUInt() + 1);
        }
    }
    for (const Outcome& outcome : done.all()) {
        EXPECT_EQ(outcome.error, kaironError(0));
        EXPECT_EQ(outcome.response->result.asString(), outcome.request->command);
    }
}

TEST_F(KaironTcpConnectionTest, reply_split_across_reads_completes_once)
{
    Json::Value result;
    result["x"] = 1;
    // Cut right after the first byte, in the middle, and inside the terminator.
    const std::pair<const char*, std::function<std::size_t(std::size_t)>> cuts[] = {
        {"first-byte", [](std::size_t) { return 1; }},
        {"middle", [](std::size_t size) { return size / 2; }},
        {"terminator", [](std::size_t size) { return size - 3; }},
        {"last-byte", [](std::size_t size) { return size - 1; }},
    };
    for (const auto& [name, cutAt] : cuts) {
        // The init capture copies the cut function into the handler, since a structured binding
        // cannot be captured by plain name in C++17.
        robot.on(name, [result, cutAt = cutAt](const Json::Value& request, FakeRobotPeer& peer) {
            const std::string frame = FakeRobot::replyFrame(request, result);
            peer.send(frame.substr(0, cutAt(frame.size())));
            // The pause gives the connection time to read the first part by itself; without it
            // both writes could arrive in one read and the split would go untested.
            peer.pause(std::chrono::milliseconds(20));
            peer.send(frame.substr(cutAt(frame.size())));
        });
    }
    connectToRobot();
    for (const auto& cut : cuts)
        send(cut.first);

    ASSERT_TRUE(done.waitFor(4));
    // waitFor(4) returns at the fourth completion, so a duplicate would show up only afterwards.
    // The sleep gives it time to arrive before the exact count.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(done.count(), 4u);
    for (const Outcome& outcome : done.all()) {
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(outcome.response->result, result) << outcome.request->command;
    }
}

TEST_F(KaironTcpConnectionTest, merged_replies_in_one_read_complete_in_arrival_order)
{
    auto held = std::make_shared<Json::Value>();
    // Leaves "first" unanswered and keeps its request, so that the handler of "second" can answer
    // both. This relies on "first" being sent, and so received, before "second".
    robot.on("first", [held](const Json::Value& request, FakeRobotPeer&) { *held = request; });
    robot.on("second", [held](const Json::Value& request, FakeRobotPeer& peer) {
        // Answered the other way round, both in one write.
        peer.send(FakeRobot::replyFrame(request, "b") + FakeRobot::replyFrame(*held, "a"));
    });
    connectToRobot();
    send("first");
    send("second");

    ASSERT_TRUE(done.waitFor(2));
    const auto outcomes = done.all();
    EXPECT_EQ(outcomes[0].request->command, "second");
    EXPECT_EQ(outcomes[0].response->result, "b");
    EXPECT_EQ(outcomes[1].request->command, "first");
    EXPECT_EQ(outcomes[1].response->result, "a");
}

TEST_F(KaironTcpConnectionTest, a_delayed_reply_lets_later_requests_complete_first)
{
    robot.on("slow", FakeRobot::replyAfter(std::chrono::milliseconds(100), "slow"));
    robot.on("fast", FakeRobot::reply("fast"));
    connectToRobot();
    send("slow");
    send("fast");

    ASSERT_TRUE(done.waitFor(2));
    EXPECT_EQ(done.all()[0].response->result, "fast");
    EXPECT_EQ(done.all()[1].response->result, "slow");
}

TEST_F(KaironTcpConnectionTest, reply_error_words_map_to_kairon_values_and_keep_the_result)
{
    // Each row pairs a reply's result with the expected error value. The word counts only in an
    // object whose code is 0: an unlisted word there gives -1, and "done" gives 0. With code 1, or
    // with either member absent, the same words mean success, as does a bare string.
    const std::pair<const char*, int> table[] = {
        {R"({"code":0,"codestr":"unauthorized"})", 4},
        {R"({"code":0,"codestr":"path_find_fail"})", 6},
        {R"({"code":0,"codestr":"unsupported_command"})", 7},
        {R"({"code":0,"codestr":"invalid_arguments"})", 10},
        {R"({"code":0,"codestr":"out_of_resource"})", 11},
        {R"({"code":0,"codestr":"operation_fail"})", 12},
        {R"({"code":0,"codestr":"no_such_word"})", -1},
        {R"({"code":0,"codestr":"done"})", 0},
        {R"({"code":1,"codestr":"unauthorized"})", 0},
        {R"({"codestr":"unauthorized"})", 0},
        {R"({"code":0})", 0},
        {R"("unauthorized")", 0},
    };
    // Each row gets its own command, so the outcome itself tells which row it belongs to and the
    // completion order does not matter.
    for (std::size_t i = 0; i < std::size(table); ++i)
        robot.on("case" + std::to_string(i), FakeRobot::reply(parseJson(table[i].first)));
    connectToRobot();
    for (std::size_t i = 0; i < std::size(table); ++i)
        send("case" + std::to_string(i));

    ASSERT_TRUE(done.waitFor(std::size(table)));
    for (const Outcome& outcome : done.all()) {
        // Drops the four letters of "case": "case11" leaves "11", which is row 11.
        const std::size_t i = std::stoul(outcome.request->command.substr(4));
        EXPECT_EQ(outcome.error, kaironError(table[i].second)) << table[i].first;
        EXPECT_EQ(outcome.response->result, parseJson(table[i].first));
    }
}

TEST_F(KaironTcpConnectionTest, reply_for_an_unknown_id_is_logged_and_dropped)
{
    ConnectionLog log;
    robot.on("getpose", [](const Json::Value& request, FakeRobotPeer& peer) {
        // The log prints ids as eight hex digits, and 12345 is 0x3039, hence 00003039 below. It
        // cannot equal the pending id, because the first id of a connection has its low 16 bits
        // zero.
        peer.send(FakeRobot::replyFrameForId(12345, "stray"));
        peer.send(FakeRobot::replyFrame(request, "mine"));
    });
    connectToRobot();
    send("getpose");

    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.all()[0].response->result, "mine");
    EXPECT_TRUE(log.contains("Request context with request id 00003039 not found"));
}

TEST_F(KaironTcpConnectionTest, empty_and_corrupted_frames_are_logged_and_the_connection_goes_on)
{
    ConnectionLog log;
    robot.on("getpose", [](const Json::Value& request, FakeRobotPeer& peer) {
        // Two terminators with nothing before them make two empty frames. With the cut-off JSON on
        // the next line that gives the three corrupted frames counted below.
        peer.send("\r\n\r\n\r\n\r\n");
        peer.send("{\"request_id\": 1, \"result\r\n\r\n");
        peer.send(FakeRobot::replyFrame(request, true));
    });
    connectToRobot();
    send("getpose");

    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.all()[0].response->result, true);
    const auto texts = log.texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("Received corrupted response", 0) == 0; }),
              3);
}

// The one request completed with the reply "good" only; the replies before it
// were each logged as illegal.
void expectGoodReplyAfterIllegalOnes(Completions& done, ConnectionLog& log, long illegal)
{
    // A fatal assertion leaves just this helper, not the calling test, so callers use it as their
    // last step.
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_FALSE(done.all()[0].error);
    EXPECT_EQ(done.all()[0].response->result, "good");
    const auto texts = log.texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("Received illegal response", 0) == 0; }),
              illegal);
}

TEST_F(KaironTcpConnectionTest, malformed_replies_are_illegal_and_do_not_stop_the_io_thread)
{
    ConnectionLog log;
    robot.on("getpose", [](const Json::Value& request, FakeRobotPeer& peer) {
        // The bad results carry the real id, so accepting one of them would complete the request
        // early with something other than "good".
        const Json::Value id = request["request_id"];
        const char* results[] = {R"({"code":-1,"codestr":"unauthorized"})", R"({"code":"0","codestr":"x"})",
                                 R"({"code":0,"codestr":[1]})", R"({"code":0,"codestr":{}})"};
        for (const char* result : results)
            peer.send(FakeRobot::replyFrameForId(id, parseJson(result)));
        // 4294967296 is 2^32, one more than a 32-bit id can hold; the others are negative, a
        // string and an array.
        for (const char* badId : {"-1", "\"7\"", "4294967296", "[1]"})
            peer.send(FakeRobot::replyFrameForId(parseJson(badId), 1));
        peer.send("[1,2]\r\n\r\n{\"request_id\":null,\"result\":1}\r\n\r\n{\"result\":1}\r\n\r\n");
        peer.send(FakeRobot::replyFrame(request, "good"));
    });
    connectToRobot();
    send("getpose");

    // Four bad results, four bad ids and three frames with no usable id (an array, a null id, a
    // missing id) make 11.
    expectGoodReplyAfterIllegalOnes(done, log, 11);
}

TEST_F(KaironTcpConnectionTest, real_or_boolean_ids_and_codes_are_illegal_not_rounded)
{
    ConnectionLog log;
    robot.on("getpose", [](const Json::Value& request, FakeRobotPeer& peer) {
        FakeRobot::replyWithFractionalId("from 7.5")(request, peer);
        peer.send(FakeRobot::replyFrameForId(true, "from true"));
        // Converted loosely, 0.5 would become 0 and report "unauthorized" as a real error, and
        // true would pass for 1. With the two bad ids above, that makes the four illegal replies.
        for (const char* result : {R"({"code":0.5,"codestr":"unauthorized"})", R"({"code":true,"codestr":"x"})"})
            peer.send(FakeRobot::replyFrame(request, parseJson(result)));
        peer.send(FakeRobot::replyFrame(request, "good"));
    });
    connectToRobot();
    send("getpose");

    expectGoodReplyAfterIllegalOnes(done, log, 4);
}

TEST_F(KaironTcpConnectionTest, request_and_reply_bodies_are_not_logged)
{
    ConnectionLog log;
    robot.on("confignetwork", FakeRobot::reply(parseJson(R"({"passphrase":"hunter2"})")));
    robot.on("getpose", [](const Json::Value& request, FakeRobotPeer& peer) {
        // An object holding a bare string is not valid JSON, so this body takes the
        // corrupted-frame path, where logging the raw text would be tempting.
        peer.send("{\"hunter2\"}\r\n\r\n");
        peer.send(FakeRobot::replyFrame(request, "hunter2"));
    });
    connectToRobot();
    send("confignetwork", parseJson(R"({"option":{"ssid":"lab","passphrase":"hunter2"}})"));
    send("getpose");
    ASSERT_TRUE(done.waitFor(2));

    const auto texts = log.texts();
    // These two lines prove that the capture works and that both paths were logged; otherwise the
    // search below could pass on an empty log.
    EXPECT_TRUE(log.contains("Sending request: command \"confignetwork\""));
    EXPECT_TRUE(log.contains("Received corrupted response"));
    for (const std::string& text : texts)
        EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
