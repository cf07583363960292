// Shared by the robot connection's socket tests: completion and connect
// recorders that any thread may fill, a connection fixture against the fake
// robot, and a capture of the connection's log lines.
#pragma once

#include "robot_platforms/detail/kairon_tcp_connection.h"
#include "support/json_text.h"

#include "robot_platforms/kairon/kairon_error_category.h"
#include "support/fake_robot.h"
#include "support/outcome_recorder.h"
#include "support/source_log_capture.h"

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

namespace vemo::robot_platforms::detail::test {

using boost::system::error_code;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::FakeRobotPeer;
using vemo::robot_platforms::kairon::kairon_category;

// Bounds the wait for a connect outcome, so a callback that never comes fails the test instead of
// hanging it.
constexpr auto waitLimit = std::chrono::seconds(10);

// The shared pointers keep the request and response readable after the handler returns, and thread
// records where the handler ran.
struct Outcome {
    error_code error;
    boost::shared_ptr<KaironTcpRequest> request;
    boost::shared_ptr<KaironTcpResponse> response;
    std::thread::id thread;
};

// Collects completions from whatever thread runs them.
class Completions : public pilotdeck::test::OutcomeRecorder<Outcome> {
public:
    // The handler holds a plain pointer to this recorder, which must therefore outlive any request
    // still waiting.
    KaironCompletionHandler handler()
    {
        return [this](const error_code& error, const boost::shared_ptr<KaironTcpRequest>& request,
                      const boost::shared_ptr<KaironTcpResponse>& response) {
            add({error, request, response, std::this_thread::get_id()});
        };
    }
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
            // Notifies after the lock is released, so the woken thread does not block on the mutex
            // straight away.
            changed_.notify_all();
        };
    }

    error_code wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate also covers a callback that ran before this wait began. On a time-out the
        // expectation marks the test as failed and an empty error code is returned.
        EXPECT_TRUE(changed_.wait_for(lock, waitLimit, [&] { return !errors_.empty(); }));
        return errors_.empty() ? error_code() : errors_.front();
    }

    // Every call of the callback is stored, so a test can check that it ran exactly once.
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

inline boost::shared_ptr<KaironTcpRequest> makeTcpRequest(const std::string& command, Json::Value args = Json::Value())
{
    auto request = boost::make_shared<KaironTcpRequest>();
    request->command = command;
    request->args = std::move(args);
    return request;
}

using pilotdeck::test::parseJson;

using vemo::robot_platforms::kairon::kaironError;

class KaironTcpConnectionTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed. close() fails the requests still waiting, whose
    // handlers write to done, and join() ends the IO thread so that nothing touches the recorders
    // afterwards. Locals of a test body are already gone by then, so handlers that refer to them
    // must have run before the test ends.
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

    // The default of one minute keeps an unanswered request pending throughout a short test.
    void send(const std::string& command, Json::Value args = Json::Value(), int timeoutMs = 60000)
    {
        connection->sendRequest(makeTcpRequest(command, std::move(args)), timeoutMs, done.handler());
    }

    FakeRobot robot;
    Completions done;
    ConnectOutcome connected;
    // Declared last and so destroyed first, while the recorders its handlers point to still exist.
    boost::shared_ptr<KaironTcpConnection> connection = boost::make_shared<KaironTcpConnection>();
};

// Captures the connection's log lines at every level for one test.
class ConnectionLog : public pilotdeck::test::SourceLogCapture {
public:
    ConnectionLog() : SourceLogCapture(source) {}

    // Static because it is passed to the base class constructor, which runs before any member of
    // this class is initialised.
    static constexpr const char* source = "vemo.robot_platforms.detail.KaironTcpConnection";
};

} // namespace vemo::robot_platforms::detail::test
