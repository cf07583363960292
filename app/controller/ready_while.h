// A bounded wait on a robot request's future that gives up early once its
// caller no longer wants the answer (a controller that stops), for the
// controller's steps that wait for the robot on its own threads. Any thread
// but the robot client's IO thread.
#pragma once

#include <boost/thread/future.hpp>

#include <algorithm>
#include <chrono>
#include <functional>

namespace vemo::robot_platforms::kairon::ctrl {

// Waits up to wait, looking at stillWanted every 20 ms; false at the deadline
// or once stillWanted answers false. An empty future (a stopped controller
// sends nothing) raises boost::future_uninitialized, as any wait on it does.
template <typename T>
bool readyWhile(const boost::shared_future<T>& future, std::chrono::milliseconds wait,
                const std::function<bool()>& stillWanted)
{
    if (!future.valid())
        boost::throw_exception(boost::future_uninitialized());
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (stillWanted()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        const auto slice = std::min(left, std::chrono::milliseconds(20));
        if (future.wait_for(boost::chrono::milliseconds(slice.count())) == boost::future_status::ready)
            return true;
    }
    return false;
}

} // namespace vemo::robot_platforms::kairon::ctrl
