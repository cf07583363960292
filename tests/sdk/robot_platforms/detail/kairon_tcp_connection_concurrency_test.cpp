#include "robot_platforms/detail/kairon_tcp_connection.h"

#include "robot_platforms/kairon/kairon_error_category.h"
#include "support/capturing_log_appender.h"
#include "support/fake_robot.h"
#include "system/util/log_manager.h"

#include <boost/asio/error.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using boost::system::error_code;
using pilotdeck::test::CapturingLogAppender;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::FakeRobotPeer;
using vemo::robot_platforms::kairon::kairon_category;

constexpr auto waitLimit = std::chrono::seconds(10);

struct Outcome {
    error_code error;
    boost::shared_ptr<KaironTcpRequest> request;
    boost::shared_ptr<KaironTcpResponse> response;
    std::thread::id thread;
};

// Collects completions from whatever thread runs them.
class Completions {
public:
    KaironCompletionHandler handler()
    {
        return [this](const error_code& error, const boost::shared_ptr<KaironTcpRequest>& request,
                      const boost::shared_ptr<KaironTcpResponse>& response) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                outcomes_.push_back({error, request, response, std::this_thread::get_id()});
            }
            changed_.notify_all();
        };
    }

    bool waitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, waitLimit, [&] { return outcomes_.size() >= count; });
    }

    std::vector<Outcome> all() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return outcomes_;
    }

    std::size_t count() const { return all().size(); }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Outcome> outcomes_;
};

// Waits for the one connect outcome.
class ConnectOutcome {
public:
    KaironTcpConnection::ConnectCallback callback()
    {
        return [this](const error_code& error) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                errors_.push_back(error);
                thread_ = std::this_thread::get_id();
            }
            changed_.notify_all();
        };
    }

    error_code wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        EXPECT_TRUE(changed_.wait_for(lock, waitLimit, [&] { return !errors_.empty(); }));
        return errors_.empty() ? error_code() : errors_.front();
    }

    std::size_t count() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return errors_.size();
    }

    std::thread::id thread() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return thread_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<error_code> errors_;
    std::thread::id thread_;
};

boost::shared_ptr<KaironTcpRequest> makeRequest(const std::string& command, Json::Value args = Json::Value())
{
    auto request = boost::make_shared<KaironTcpRequest>();
    request->command = command;
    request->args = std::move(args);
    return request;
}

Json::Value parse(const std::string& text)
{
    Json::Value value;
    EXPECT_TRUE(Json::Reader().parse(text, value, false)) << text;
    return value;
}

error_code kaironError(int value) { return error_code(value, kairon_category()); }

class KaironTcpConnectionTest : public ::testing::Test {
protected:
    ~KaironTcpConnectionTest() override
    {
        connection->close();
        connection->join();
    }

    void connectToRobot()
    {
        connection->connect("127.0.0.1", robot.port(), connected.callback());
        connection->start();
        ASSERT_FALSE(connected.wait());
    }

    void send(const std::string& command, Json::Value args = Json::Value(), int timeoutMs = 60000)
    {
        connection->sendRequest(makeRequest(command, std::move(args)), timeoutMs, done.handler());
    }

    FakeRobot robot;
    Completions done;
    ConnectOutcome connected;
    boost::shared_ptr<KaironTcpConnection> connection = boost::make_shared<KaironTcpConnection>();
};

// Captures the connection's log lines at every level for one test.
class ConnectionLog {
public:
    ConnectionLog() : manager_(vemo::system::util::LogManager::getDefault())
    {
        saved_ = manager_->getGlobalConfig();
        auto config = saved_;
        config.logLevel = vemo::system::util::LOG_LEVEL_DEBUG;
        manager_->setGlobalConfig(config);
        manager_->addAppender(appender_);
    }

    ~ConnectionLog()
    {
        manager_->removeAppender(appender_);
        manager_->setGlobalConfig(saved_);
    }

    // Every line logged so far, once a marker logged now has arrived.
    std::vector<std::string> texts()
    {
        const std::string marker = "end of test " + std::to_string(++markers_);
        vemo::system::util::Logger(source).info("%s", marker.c_str());
        for (int i = 0; i < 1000; ++i) {
            auto texts = appender_->textsFrom(source);
            if (std::find(texts.begin(), texts.end(), marker) != texts.end())
                return texts;
            appender_->waitFor(appender_->records().size() + 1, std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "log marker never arrived";
        return {};
    }

    bool contains(const std::string& part)
    {
        auto all = texts();
        return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.find(part) != t.npos; });
    }

    static constexpr const char* source = "vemo.robot_platforms.detail.KaironTcpConnection";

private:
    std::shared_ptr<vemo::system::util::LogManager> manager_;
    std::shared_ptr<CapturingLogAppender> appender_ = std::make_shared<CapturingLogAppender>();
    vemo::system::util::LogAppenderConfig saved_;
    int markers_ = 0;
};

TEST_F(KaironTcpConnectionTest, request_frames_are_compact_json_with_line_feed_and_terminator)
{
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
    EXPECT_EQ(robot.received(), "{\"args\":null,\"command\":\"getpose\",\"request_id\":" + id0 + "}\n\r\n\r\n"
                                "{\"args\":{\"name\":\"dock\",\"x\":1.5},\"command\":\"setpose\",\"request_id\":" +
                                    id1 + "}\n\r\n\r\n");
    EXPECT_EQ(connection->nextRequestId(), first + 2);
}

TEST_F(KaironTcpConnectionTest, requests_queued_before_connect_are_written_in_submission_order)
{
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
        robot.on(name, [result, cutAt = cutAt](const Json::Value& request, FakeRobotPeer& peer) {
            const std::string frame = FakeRobot::replyFrame(request, result);
            peer.send(frame.substr(0, cutAt(frame.size())));
            peer.pause(std::chrono::milliseconds(20));
            peer.send(frame.substr(cutAt(frame.size())));
        });
    }
    connectToRobot();
    for (const auto& cut : cuts)
        send(cut.first);

    ASSERT_TRUE(done.waitFor(4));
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

TEST_F(KaironTcpConnectionTest, reply_error_words_map_to_kairon_values_and_keep_the_result)
{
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
    for (std::size_t i = 0; i < std::size(table); ++i)
        robot.on("case" + std::to_string(i), FakeRobot::reply(parse(table[i].first)));
    connectToRobot();
    for (std::size_t i = 0; i < std::size(table); ++i)
        send("case" + std::to_string(i));

    ASSERT_TRUE(done.waitFor(std::size(table)));
    for (const Outcome& outcome : done.all()) {
        const std::size_t i = std::stoul(outcome.request->command.substr(4));
        EXPECT_EQ(outcome.error, kaironError(table[i].second)) << table[i].first;
        EXPECT_EQ(outcome.response->result, parse(table[i].first));
    }
}

TEST_F(KaironTcpConnectionTest, reply_for_an_unknown_id_is_logged_and_dropped)
{
    ConnectionLog log;
    robot.on("getpose", [](const Json::Value& request, FakeRobotPeer& peer) {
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

TEST_F(KaironTcpConnectionTest, malformed_replies_are_illegal_and_do_not_stop_the_io_thread)
{
    ConnectionLog log;
    robot.on("getpose", [](const Json::Value& request, FakeRobotPeer& peer) {
        const Json::Value id = request["request_id"];
        const char* results[] = {R"({"code":-1,"codestr":"unauthorized"})", R"({"code":"0","codestr":"x"})",
                                 R"({"code":0,"codestr":[1]})", R"({"code":0,"codestr":{}})"};
        for (const char* result : results)
            peer.send(FakeRobot::replyFrameForId(id, parse(result)));
        for (const char* badId : {"-1", "\"7\"", "4294967296", "[1]"})
            peer.send(FakeRobot::replyFrameForId(parse(badId), 1));
        peer.send("[1,2]\r\n\r\n{\"request_id\":null,\"result\":1}\r\n\r\n{\"result\":1}\r\n\r\n");
        peer.send(FakeRobot::replyFrame(request, "good"));
    });
    connectToRobot();
    send("getpose");

    ASSERT_TRUE(done.waitFor(1));
    EXPECT_FALSE(done.all()[0].error);
    EXPECT_EQ(done.all()[0].response->result, "good");
    const auto texts = log.texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("Received illegal response", 0) == 0; }),
              11);
}

TEST_F(KaironTcpConnectionTest, second_connect_answers_already_connected_on_the_calling_thread)
{
    connectToRobot();
    ConnectOutcome again;
    connection->connect("127.0.0.1", robot.port(), again.callback());
    ASSERT_EQ(again.count(), 1u);
    EXPECT_EQ(again.wait(), kaironError(2));
    EXPECT_EQ(again.thread(), std::this_thread::get_id());
    EXPECT_EQ(connected.count(), 1u);
    ASSERT_TRUE(robot.waitForConnections(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(robot.connectionCount(), 1u);
    EXPECT_EQ(connection->connectionState(), 1);
}

TEST_F(KaironTcpConnectionTest, refused_port_reports_one_connect_error_and_fails_every_request)
{
    send("a");
    send("b");
    connection->connect("127.0.0.1", FakeRobot::unusedPort(), connected.callback());
    connection->start();

    const error_code error = connected.wait();
    EXPECT_EQ(error, boost::asio::error::connection_refused);
    ASSERT_TRUE(done.waitFor(2));
    for (const Outcome& outcome : done.all()) {
        EXPECT_EQ(outcome.error, error);
        EXPECT_EQ(outcome.response->request_id, 0u);
        EXPECT_TRUE(outcome.response->result.isNull());
    }
    const uint32_t next = connection->nextRequestId();
    send("c");
    ASSERT_EQ(done.count(), 3u);
    EXPECT_EQ(done.all()[2].error, error);
    EXPECT_EQ(done.all()[2].thread, std::this_thread::get_id());
    EXPECT_EQ(connection->nextRequestId(), next);
    connection->join();
    EXPECT_EQ(connected.count(), 1u);
}

TEST_F(KaironTcpConnectionTest, peer_close_completes_waiting_requests_and_later_ones_at_once)
{
    connectToRobot();
    send("a");
    send("b");
    send("c");
    ASSERT_TRUE(robot.waitForRequests(3));
    robot.closeAll();

    ASSERT_TRUE(done.waitFor(3));
    for (const Outcome& outcome : done.all()) {
        EXPECT_EQ(outcome.error, boost::asio::error::eof);
        EXPECT_NE(outcome.thread, std::this_thread::get_id());
    }
    const uint32_t next = connection->nextRequestId();
    send("d");
    ASSERT_EQ(done.count(), 4u);
    EXPECT_EQ(done.all()[3].error, boost::asio::error::eof);
    EXPECT_EQ(done.all()[3].thread, std::this_thread::get_id());
    EXPECT_EQ(connection->nextRequestId(), next);
    EXPECT_EQ(connection->connectionState(), 2);
}

TEST_F(KaironTcpConnectionTest, close_in_the_middle_of_a_reply_fails_the_request_with_end_of_file)
{
    robot.on("getmap", FakeRobot::closeMidReply("a long map"));
    connectToRobot();
    send("getmap");
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.all()[0].error, boost::asio::error::eof);
}

TEST_F(KaironTcpConnectionTest, owner_close_completes_waiting_requests_with_operation_aborted)
{
    connectToRobot();
    send("a");
    send("b");
    ASSERT_TRUE(robot.waitForRequests(2));
    connection->close();
    ASSERT_TRUE(done.waitFor(2));
    for (const Outcome& outcome : done.all())
        EXPECT_EQ(outcome.error, boost::asio::error::operation_aborted);
    connection->join();
}

TEST_F(KaironTcpConnectionTest, waiting_requests_expire_at_their_deadline_with_request_timeout)
{
    ConnectionLog log;
    auto late = std::make_shared<Json::Value>();
    robot.on("slow", [late](const Json::Value& request, FakeRobotPeer&) { *late = request; });
    robot.on("answer-late", [late](const Json::Value& request, FakeRobotPeer& peer) {
        peer.send(FakeRobot::replyFrame(*late, "too late"));
        peer.send(FakeRobot::replyFrame(request, "on time"));
    });
    connectToRobot();
    const auto started = std::chrono::steady_clock::now();
    send("slow", Json::Value(), 100);
    send("patient");  // the default 60 s

    ASSERT_TRUE(done.waitFor(1));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
    EXPECT_EQ(done.all()[0].request->command, "slow");
    EXPECT_EQ(done.all()[0].error, kaironError(5));

    send("answer-late");
    ASSERT_TRUE(done.waitFor(2));
    EXPECT_EQ(done.all()[1].request->command, "answer-late");
    EXPECT_TRUE(log.contains("not found"));
    EXPECT_EQ(done.count(), 2u);  // "patient" still waits
}

TEST_F(KaironTcpConnectionTest, requests_expire_while_the_connection_is_still_being_made)
{
    send("early", Json::Value(), 50);
    connection->start();  // the IO thread runs, no connect was asked
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.all()[0].error, kaironError(5));
}

TEST(KaironTcpConnection, destroying_a_connection_never_connected_aborts_waiting_requests)
{
    Completions done;
    {
        auto connection = boost::make_shared<KaironTcpConnection>();
        connection->sendRequest(makeRequest("a"), done.handler());
        connection->sendRequest(makeRequest("b"), done.handler());
        EXPECT_EQ(done.count(), 0u);
    }
    ASSERT_EQ(done.count(), 2u);
    for (const Outcome& outcome : done.all())
        EXPECT_EQ(outcome.error, boost::asio::error::operation_aborted);
}

TEST_F(KaironTcpConnectionTest, throwing_completion_handler_is_contained_and_later_replies_complete)
{
    robot.onOther(FakeRobot::reply("ok"));
    connectToRobot();
    auto throwing = [](const error_code&, const boost::shared_ptr<KaironTcpRequest>&,
                       const boost::shared_ptr<KaironTcpResponse>&) { throw std::runtime_error("callback failed"); };
    connection->sendRequest(makeRequest("a"), throwing);
    connection->sendRequest(makeRequest("b"), [](auto&&...) { throw 42; });
    send("c");
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_FALSE(done.all()[0].error);
    EXPECT_EQ(connection->connectionState(), 1);
}

TEST_F(KaironTcpConnectionTest, completion_handler_may_submit_the_next_request)
{
    robot.onOther([](const Json::Value& request, FakeRobotPeer& peer) {
        peer.send(FakeRobot::replyFrame(request, request["args"]));
    });
    connectToRobot();
    std::atomic<int> step{0};
    KaironCompletionHandler next;
    next = [&](const error_code&, const boost::shared_ptr<KaironTcpRequest>&,
               const boost::shared_ptr<KaironTcpResponse>& response) {
        step = response->result.asInt();
        if (step < 5)
            connection->sendRequest(makeRequest("step", step + 1), next);
        else
            connection->sendRequest(makeRequest("last", "end"), done.handler());
    };
    connection->sendRequest(makeRequest("step", 1), next);
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(step, 5);
}

TEST_F(KaironTcpConnectionTest, concurrent_submitters_each_get_their_own_reply_exactly_once)
{
    robot.setRecording(false);
    robot.onOther([](const Json::Value& request, FakeRobotPeer& peer) {
        peer.send(FakeRobot::replyFrame(request, request["args"]));
    });
    connectToRobot();
    constexpr int threads = 6, perThread = 150;
    std::vector<std::thread> submitters;
    for (int t = 0; t < threads; ++t) {
        submitters.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                send("echo", t * 1000 + i);
        });
    }
    for (auto& thread : submitters)
        thread.join();

    ASSERT_TRUE(done.waitFor(threads * perThread));
    std::vector<int> seen;
    for (const Outcome& outcome : done.all()) {
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(outcome.response->result, outcome.request->args);
        seen.push_back(outcome.request->args.asInt());
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), std::size_t(threads * perThread));
}

TEST_F(KaironTcpConnectionTest, request_and_reply_bodies_are_not_logged)
{
    ConnectionLog log;
    robot.on("confignetwork", FakeRobot::reply(parse(R"({"passphrase":"hunter2"})")));
    robot.on("getpose", [](const Json::Value& request, FakeRobotPeer& peer) {
        peer.send("{\"hunter2\"}\r\n\r\n");
        peer.send(FakeRobot::replyFrame(request, "hunter2"));
    });
    connectToRobot();
    send("confignetwork", parse(R"({"option":{"ssid":"lab","passphrase":"hunter2"}})"));
    send("getpose");
    ASSERT_TRUE(done.waitFor(2));

    const auto texts = log.texts();
    EXPECT_TRUE(log.contains("Sending request: command \"confignetwork\""));
    EXPECT_TRUE(log.contains("Received corrupted response"));
    for (const std::string& text : texts)
        EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
}

} // namespace
} // namespace vemo::robot_platforms::detail
