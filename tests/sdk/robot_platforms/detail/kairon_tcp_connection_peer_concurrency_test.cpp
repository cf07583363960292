// What a peer sends before its first reply, over real sockets: what a robot may
// send is borne and every request completes; bytes no reply can be end the
// connection as another protocol, and a cut reply, a bare hang-up or silence
// stay what they are.
#include "robot_platforms/connection_failure.h"
#include "robot_platforms/detail/kairon_tcp_connection.h"

#include "sdk/robot_platforms/detail/kairon_tcp_connection_fixture.h"
#include "support/foreign_peer.h"
#include "system/util/other_protocol_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail::test {
namespace {

using pilotdeck::test::ForeignPeer;

// The bound comes from the system header, so the sizes and limits below follow it if it changes.
constexpr std::size_t byteBound = system::util::otherProtocolByteBound;

// Compared whole, value and category, so an error with the same number in another category does
// not match.
const error_code protocolError = boost::system::errc::make_error_code(boost::system::errc::protocol_error);

// A fresh connection to the port: the first command, then the later ones once it
// has completed. Every outcome, in order.
std::vector<Outcome> exchange(uint16_t port, const std::vector<std::string>& commands, int timeoutMs = 60000)
{
    // Held by a shared pointer for the length of the exchange; close and join at the end make sure
    // its work has stopped before the recorders declared here go out of scope.
    auto connection = boost::make_shared<KaironTcpConnection>();
    ConnectOutcome connected;
    Completions done;
    connection->connect("127.0.0.1", port, connected.callback());
    connection->start();
    EXPECT_FALSE(connected.wait());
    // Commands go strictly one after another: number i + 1 is sent only after i + 1 completions
    // have not been waited for in vain. With two commands the second therefore meets a connection
    // on which the first has already been answered or has failed.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        connection->sendRequest(makeTcpRequest(commands[i]), timeoutMs, done.handler());
        if (!done.waitFor(i + 1))
            break;
    }
    connection->close();
    connection->join();
    // A wait that gives up leaves fewer completions than commands, and so does a loop that stopped
    // early; both show here. The check does not end the test, which is why callers look at the
    // size again before they index the outcomes.
    EXPECT_EQ(done.count(), commands.size());
    return done.all();
}

// The number in the first log line that begins so, or 0.
std::size_t countIn(ConnectionLog& log, const std::string& opening)
{
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. The conversion then reads the digits after the opening and stops at the first
    // other character: "Hung up after 12 bytes" would give 12.
    for (const std::string& text : log.texts()) {
        if (text.rfind(opening, 0) == 0)
            return std::stoul(text.substr(opening.size()));
    }
    // Zero fails the lower limit of each caller's row, which is at least 1, so a missing log line
    // cannot pass for a count.
    return 0;
}

TEST(KaironTcpConnectionPeer, odd_bytes_before_the_first_reply_are_borne_and_every_request_completes)
{
    // The count separates text the JSON reader can swallow from frames it rejects. Blank space and
    // comments ahead of the reply belong to the reply's own frame and count 0; two bare
    // terminators are two empty frames and count 2. The last row is byteBound - 5 question marks
    // and a four-byte terminator, byteBound - 1 bytes in all, one short of the bound.
    const struct {
        const char* name;
        std::string before;  // sent just ahead of the first reply
        int corrupted;       // frames logged as corrupted
    } cases[] = {
        {"white space opening the reply", " \r\n\t", 0},
        {"comments opening the reply", "// robot v3\n/* ready */ ", 0},
        {"empty frames", "\r\n\r\n\r\n\r\n", 2},
        {"corrupted frames", "{\"request_id\": 1, \"result\r\n\r\nnot json\r\n\r\n\x01\x02\xff\r\n\r\n", 3},
        {"frames the reader takes that are no reply", "[1,2]\r\n\r\n7 days\r\n\r\n", 0},
        {"a corrupted frame just below the bound", std::string(byteBound - 5, '?') + "\r\n\r\n", 1},
    };
    // Log, robot and connection are made anew for each row, so neither the corrupted count nor the
    // bytes seen so far carry over.
    for (const auto& odd : cases) {
        SCOPED_TRACE(odd.name);
        ConnectionLog log;
        FakeRobot robot;
        robot.on("getversion", [before = odd.before](const Json::Value& request, FakeRobotPeer& peer) {
            peer.send(before + FakeRobot::replyFrame(request, "3.1.0"));
        });
        robot.on("getpose", FakeRobot::reply("pose"));
        // The two pose requests after the odd first answer show that the connection is still in
        // step with the frames.
        const std::vector<Outcome> outcomes = exchange(robot.port(), {"getversion", "getpose", "getpose"});
        EXPECT_EQ(outcomes.size(), 3u);
        if (outcomes.size() != 3u)
            continue;
        EXPECT_EQ(outcomes[0].response->result, "3.1.0");
        for (const Outcome& outcome : outcomes)
            EXPECT_FALSE(outcome.error) << outcome.error.message();
        // Kept in a local so that begin and end below belong to the same container.
        const auto texts = log.texts();
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [](const std::string& t) { return t.rfind("Received corrupted response", 0) == 0; }),
                  odd.corrupted);
    }
}

TEST(KaironTcpConnectionPeer, a_peer_that_sends_only_what_no_reply_can_be_is_another_protocol)
{
    // The four peers differ in what brings the verdict: the number of bytes, a hang-up, or a
    // request running out of time.
    ForeignPeer babbling(ForeignPeer::Speech::randomBytes);
    ForeignPeer http(ForeignPeer::Speech::http);
    FakeRobot banner;
    banner.onOther([](const Json::Value&, FakeRobotPeer& peer) {
        peer.send("+OK ready\r\n");
        peer.close();
    });
    FakeRobot keepAlive;
    keepAlive.onOther(FakeRobot::replyRaw("HTTP/1.1 400 Bad Request\r\nConnection: keep-alive\r\n\r\n"));
    // Rows decided by bytes or a hang-up get a full minute, so that the timeout does not decide
    // them. The keep-alive row has neither, and 300 ms lets its timeout bring the verdict quickly.
    const struct {
        const char* name;
        uint16_t port;
        int timeoutMs;
        const char* logged;  // how the connection was told, with the bytes no reply can be
        std::size_t atLeast;
    } cases[] = {
        {"random bytes", babbling.port(), 60000, "Received ", byteBound},
        {"an HTTP answer, then a hang-up", http.port(), 60000, "Hung up after ", 1},
        {"a banner, then a hang-up", banner.port(), 60000, "Hung up after ", 1},
        {"an HTTP answer, then silence", keepAlive.port(), 300, "A request ran out of time after ", 1},
    };
    for (const auto& peer : cases) {
        SCOPED_TRACE(peer.name);
        ConnectionLog log;
        // The second command is sent after the first has failed, which tests that the verdict
        // sticks to the connection.
        const std::vector<Outcome> outcomes = exchange(peer.port, {"getversion", "getpose"}, peer.timeoutMs);
        EXPECT_EQ(outcomes.size(), 2u);
        if (outcomes.size() != 2u)
            continue;
        EXPECT_EQ(outcomes[0].error, protocolError) << outcomes[0].error.message();
        EXPECT_EQ(outcomes[1].error, protocolError) << "a later request is told the same";
        EXPECT_EQ(connectionFailureOf(outcomes[0].error), ConnectionFailure::otherProtocol);
        const std::size_t foreign = countIn(log, peer.logged);
        EXPECT_GE(foreign, peer.atLeast) << "not told as expected";
        // The count may pass the bound, since one read can bring more than was needed, but it must
        // stay under twice the bound.
        EXPECT_LT(foreign, 2 * byteBound) << "named late";
    }
}

TEST(KaironTcpConnectionPeer, a_cut_reply_a_bare_hang_up_and_silence_stay_what_they_are)
{
    FakeRobot cut;
    cut.onOther(FakeRobot::closeMidReply("3.1.0"));
    FakeRobot hangUp;
    hangUp.setHangUpOnAccept(true);
    FakeRobot silent;
    FakeRobot blank;
    // The counterpart of the keep-alive peer above: white space can open a reply, so it is no
    // evidence of another protocol and the request ends as a plain timeout.
    blank.onOther(FakeRobot::replyRaw("\r\n "));
    const struct {
        const char* name;
        uint16_t port;
        std::function<bool(const error_code&)> expected;
    } cases[] = {
        {"a reply cut by the close", cut.port(),
         [](const error_code& e) { return connectionFailureOf(e) == ConnectionFailure::closedByPeer; }},
        {"a hang-up before any byte", hangUp.port(),
         [](const error_code& e) { return connectionFailureOf(e) == ConnectionFailure::closedByPeer; }},
        {"silence", silent.port(), [](const error_code& e) { return e == kaironError(5); }},
        {"white space, then silence", blank.port(), [](const error_code& e) { return e == kaironError(5); }},
    };
    // 300 ms is for the two silent peers, whose requests end only by timeout; the other two end by
    // the close.
    for (const auto& peer : cases) {
        SCOPED_TRACE(peer.name);
        const std::vector<Outcome> outcomes = exchange(peer.port, {"getversion"}, 300);
        EXPECT_EQ(outcomes.size(), 1u);
        if (outcomes.size() != 1u)
            continue;
        EXPECT_TRUE(peer.expected(outcomes[0].error)) << outcomes[0].error.message();
    }
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
