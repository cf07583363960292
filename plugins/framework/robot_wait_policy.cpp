/*
 * Runs one wait round by asking readyIn for the time left until a fixed deadline, again after each
 * early wake-up.
 */
#include "framework/robot_wait_policy.h"

#include <algorithm>

namespace vemo::plugin {

RobotWaitPolicy::~RobotWaitPolicy() = default;

bool RobotWaitPolicy::waitRound(const ReadyIn& readyIn, std::chrono::milliseconds length)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + length;
    for (;;) {
        // Rounded up, so a round never ends before its deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        // A deadline already passed still gets one question, with a zero wait.
        if (readyIn(std::max(left, std::chrono::milliseconds(0)))) {
            return true;
        }
        if (left.count() <= 0) {
            return false;
        }
    }
}

} // namespace vemo::plugin
