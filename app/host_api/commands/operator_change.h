// A change the operator asked of a robot (an area, wall, track or elevator
// request). The moves await each answer under the wait cursor up to its
// deadline; draws, erases, clears and the elevator passage are watched: the
// command returns at once and a callback on the event loop gets the answers
// when they came or the deadline passed. A missing answer is a
// RobotAnswerTimeout that callers say as a change that may still take effect.
// Meanwhile the change is among the unfinished actions: a connection that
// goes first, or a request that could not be sent, is said there once, naming
// the change and the robot, and comes out as ChangeCutOff, which callers let
// pass unsaid. GUI thread.
#pragma once

#include "host_api/commands/request_follower.h"
#include "host_api/commands/robot_answer_wait.h"
#include "host_api/commands/unfinished_actions.h"

#include <boost/thread/future.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// Said already as an unfinished action.
class ChangeCutOff : public TranslatedError {
public:
    ChangeCutOff();
};

// The robot answered the change with no.
class ChangeRefused : public TranslatedError {
public:
    ChangeRefused();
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
    // The answer of a request waited for elsewhere or watched; one that has
    // not come is a RobotAnswerTimeout, or ChangeCutOff once said as lost.
    template <class T>
    T answerOf(const boost::shared_future<T>& future)
    {
        if (!future.valid()) cutOff();
        if (!future.is_ready()) {
            if (!UnfinishedActions::instance().isOpen(id_)) throw ChangeCutOff();
            throw RobotAnswerTimeout();
        }
        return cutOffOnLoss([&] { return future.get(); });
    }
    // For a caller that waits its own way and finds the robot gone.
    [[noreturn]] void cutOff(const QString& details = {});
    // The line naming the robot, last in a box; empty without a robot id.
    QString robotLine() const;
    // Before the box that says the change's end: false when it was said as
    // cut off already; otherwise it ends now, so a loss reported while the box
    // is up says nothing more.
    bool settle();

    // Returns at once. answered(change, requests) runs on the event loop once
    // every request has answered (or was never sent) or the deadline passed,
    // and reads each answer through answerOf; the change stays open until then.
    template <class T, class Answered>
    static void watch(const std::string& robotId, const QString& name, std::vector<boost::shared_future<T>> requests,
                      std::chrono::milliseconds wait, Answered answered)
    {
        const auto change = std::make_shared<OperatorChange>(robotId, name);
        const auto settle = [change, requests, answered] { answered(*change, requests); };
        detail::followUntilReady(
            [requests] {
                return std::all_of(requests.begin(), requests.end(),
                                   [](const auto& request) { return !request.valid() || request.is_ready(); });
            },
            settle, wait, settle);
    }
    // One request: answered(change, request).
    template <class T, class Answered>
    static void watch(const std::string& robotId, const QString& name, const boost::shared_future<T>& request,
                      std::chrono::milliseconds wait, Answered answered)
    {
        watch(robotId, name, std::vector<boost::shared_future<T>>{request}, wait,
              [answered](OperatorChange& change, const auto& requests) { answered(change, requests.front()); });
    }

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

    std::string robotId_;
    UnfinishedActions::Id id_;
};

} // namespace vemo::kairon::pilot_deck
