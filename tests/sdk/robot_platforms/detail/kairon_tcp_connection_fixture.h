// Shared by the robot connection's socket tests: completion and connect
// recorders that any thread may fill, a connection fixture against the fake
// robot, and a capture of the connection's log lines.
#pragma once

#include "robot_platforms/detail/kairon_tcp_connection.h"
#include "support/json_text.h"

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

namespace vemo::robot_platforms::detail::test {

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

inline boost::shared_ptr<KaironTcpRequest> makeRequest(const std::string& command, Json::Value args = Json::Value())
{
    auto request = boost::make_shared<KaironTcpRequest>();
    request->command = command;
    request->args = std::move(args);
    return request;
}

using pilotdeck::test::parseJson;

inline error_code kaironError(int value) { return error_code(value, kairon_category()); }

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

} // namespace vemo::robot_platforms::detail::test
