// The waits of a robot action: how long each request may take, how often
// waitUntilDone asks for the status, and the clock it reads and sleeps on.
// Tests put in short limits and a clock of their own. Plain value.
#pragma once

#include <boost/function.hpp>

#include <chrono>

namespace vemo::robot_platforms::detail {

// Sleeps on the monotonic clock until `instant`; an interruption point of boost::thread.
void sleepUntilSteady(std::chrono::steady_clock::time_point instant);

struct KaironActionTiming {
    std::chrono::milliseconds requestTimeout{30000};
    // Velocities are only worth sending while they are fresh.
    std::chrono::milliseconds setVelocityTimeout{1000};
    std::chrono::milliseconds pollInterval{1000};
    boost::function<std::chrono::steady_clock::time_point()> now = &std::chrono::steady_clock::now;
    boost::function<void(std::chrono::steady_clock::time_point)> sleepUntil = &sleepUntilSteady;
};

} // namespace vemo::robot_platforms::detail
