// The test's own look at the simulated robot behind the program: a second
// connection of the SDK's TCP client to the same robot, asking it what the
// program's actions left there, as any controller would. Test thread.
#pragma once

#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/detail/kairon_tcp_client.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <thread>

namespace vemo::kairon::pilot_deck::test {

class RobotProbe {
public:
    explicit RobotProbe(int port);

    ::vemo::robot_platforms::detail::KaironTcpClient& client() { return *client_; }

    // The robot's answer; throws the SDK's exception for its error.
    template <typename T, typename Operation>
    T ask(Operation&& operation)
    {
        return ::vemo::robot_platforms::detail::invokeSync<T>(std::forward<Operation>(operation), 10000);
    }

    // Asks until the answer passes the check; the passing answer, or none once
    // the deadline, which only bounds a hang, has passed. lastError() says what
    // the robot answered last when it answered with an error.
    template <typename T, typename Operation, typename Check>
    std::optional<T> waitFor(Operation operation, Check passes,
                             std::chrono::milliseconds deadline = std::chrono::seconds(30))
    {
        const auto end = std::chrono::steady_clock::now() + deadline;
        for (;;) {
            try {
                T answer = ask<T>(operation);
                lastError_.clear();
                if (passes(answer)) return answer;
            } catch (const std::exception& error) {
                lastError_ = error.what();
            }
            if (std::chrono::steady_clock::now() > end) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    const std::string& lastError() const { return lastError_; }

private:
    boost::shared_ptr<::vemo::robot_platforms::detail::KaironTcpClient> client_;
    std::string lastError_;
};

} // namespace vemo::kairon::pilot_deck::test
