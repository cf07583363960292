// A change the operator asked of a robot (an area, wall, track or elevator
// request), followed as the area move is: each answer awaited under the wait
// cursor up to its deadline, a missing one a RobotAnswerTimeout that callers
// say as a change that may still take effect. Meanwhile the change is among
// the unfinished actions: a connection that goes first, or a request that
// could not be sent, is said there once, naming the change and the robot,
// and comes out as ChangeCutOff, which callers let pass unsaid. GUI thread.
#pragma once

#include "host_api/commands/request_follower.h"
#include "host_api/commands/robot_answer_wait.h"
#include "host_api/commands/unfinished_actions.h"

#include <boost/thread/future.hpp>

#include <chrono>
#include <string>

namespace vemo::kairon::pilot_deck {

// Said already as an unfinished action.
class ChangeCutOff : public TranslatedError {
public:
    ChangeCutOff();
};

class OperatorChange {
public:
    // name: as the operator knows it, translated; robotId may be empty.
    OperatorChange(const std::string& robotId, const QString& name);
    // Ends it without a word, unless it was said as cut off.
    ~OperatorChange();
    OperatorChange(const OperatorChange&) = delete;
    OperatorChange& operator=(const OperatorChange&) = delete;

    template <class T>
    T await(const boost::shared_future<T>& future, std::chrono::milliseconds wait)
    {
        if (!future.valid()) cutOff();
        return cutOffOnLoss([&] { return awaitRobotAnswer(future, wait); });
    }
    // For a caller that waits its own way: the answer of a ready request.
    template <class T>
    T answerOf(const boost::shared_future<T>& future)
    {
        return cutOffOnLoss([&] { return future.get(); });
    }
    // For a caller that waits its own way and finds the robot gone.
    [[noreturn]] void cutOff(const QString& details = {});

private:
    template <class Call>
    auto cutOffOnLoss(Call call)
    {
        try {
            return call();
        } catch (const std::exception& error) {
            if (isConnectionLoss(error)) cutOff(requestFailureText(error).details);
            throw;
        }
    }

    UnfinishedActions::Id id_;
};

} // namespace vemo::kairon::pilot_deck
