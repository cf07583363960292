// How a plug-in waits on a robot request's future from the GUI thread: in
// rounds of a fixed length (66 × 150 ms for a point-of-interest command,
// 50 × 100 ms for a tag pose), asking before each round whether the robot is
// still there, so a disconnection ends the wait at the next round. Plug-ins
// hold the policy by shared pointer; tests put in one whose rounds end at once.
// Calling thread; never the robot client's IO thread.
#pragma once

#include "host_api/controller/ready_within.h"

#include <boost/thread/future.hpp>

#include <chrono>
#include <functional>

namespace vemo::plugin {

struct WaitRounds {
    int count = 0;
    std::chrono::milliseconds length{0};
};

enum class WaitOutcome {
    ready,
    // Every round ended without a result.
    timedOut,
    // The robot went away before a round, or the future was empty (nothing was sent).
    abandoned,
};

class RobotWaitPolicy {
public:
    virtual ~RobotWaitPolicy();

    // stillThere runs before every round.
    template <typename T>
    WaitOutcome wait(const boost::shared_future<T>& future, WaitRounds rounds,
                     const std::function<bool()>& stillThere)
    {
        for (int round = 0; round < rounds.count; ++round) {
            if (!stillThere() || !future.valid()) {
                return WaitOutcome::abandoned;
            }
            const auto readyIn = [&future](std::chrono::milliseconds wait) {
                return robot_platforms::kairon::ctrl::readyWithin(future, wait);
            };
            if (waitRound(readyIn, rounds.length)) {
                return WaitOutcome::ready;
            }
        }
        return WaitOutcome::timedOut;
    }

protected:
    using ReadyIn = std::function<bool(std::chrono::milliseconds)>;
    // One round: true once readyIn answers true before the round's steady-clock
    // deadline, so an early wake-up never ends a round.
    virtual bool waitRound(const ReadyIn& readyIn, std::chrono::milliseconds length);
};

} // namespace vemo::plugin
