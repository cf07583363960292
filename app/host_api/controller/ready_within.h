// A bounded wait on a robot request's future, for the controller's steps that
// wait for the robot themselves. Any thread but the robot client's IO thread.
#pragma once

#include <boost/thread/future.hpp>

#include <chrono>

namespace vemo::robot_platforms::kairon::ctrl {

// Waiting on an empty future throws the futures library's uninitialised error.
template <typename T>
bool readyWithin(const boost::shared_future<T>& future, std::chrono::milliseconds wait)
{
    return future.wait_for(boost::chrono::milliseconds(wait.count())) == boost::future_status::ready;
}

} // namespace vemo::robot_platforms::kairon::ctrl
