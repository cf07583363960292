// The few commands that wait on the GUI thread for the robot's answer wait
// here: under the wait cursor and never past a deadline, which tests shorten.
// A missing answer counts as a failure. GUI thread.
#pragma once

#include "host_api/commands/failure_text.h"
#include "host_api/controller/ready_within.h"

#include <boost/thread/future.hpp>

#include <chrono>

namespace vemo::kairon::pilot_deck {

// The answer did not come in time, or the request could not be made.
class RobotAnswerTimeout : public TranslatedError {
public:
    RobotAnswerTimeout();
};

// What a box says of a changing request that failed: a time-out is no failure
// of the change, which the robot may still make; any other failure as failureText.
FailureText changeFailureText(const std::exception& error);

// How long a command waits for one answer unless told otherwise.
constexpr std::chrono::milliseconds defaultAnswerWait{10000};

// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The answer, or the exception it carries; RobotAnswerTimeout at the deadline.
template <class T>
T awaitRobotAnswer(const boost::shared_future<T>& future, std::chrono::milliseconds wait)
{
    const WaitCursor cursor;
    if (!future.valid() || !robot_platforms::kairon::ctrl::readyWithin(future, wait)) throw RobotAnswerTimeout();
    return future.get();
}

} // namespace vemo::kairon::pilot_deck
