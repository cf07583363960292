/*
 * Turns the std::chrono deadline into the time left and adds that to boost's steady clock; a
 * deadline already past gives a negative rest and no wait.
 */
#include "robot_platforms/detail/kairon_action_timing.h"

#include <boost/chrono/system_clocks.hpp>
#include <boost/thread/thread.hpp>

namespace vemo::robot_platforms::detail {

void sleepUntilSteady(std::chrono::steady_clock::time_point instant)
{
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(instant - std::chrono::steady_clock::now());
    boost::this_thread::sleep_until(boost::chrono::steady_clock::now() + boost::chrono::nanoseconds(left.count()));
}

} // namespace vemo::robot_platforms::detail
