// The plug-ins' robot wait, with each round slept on the patrol clock, so a
// stop ends a round at once and tests step the robot waits with the patrol.
// Any thread.
#pragma once

#include "tools/patrol/patrol_clock.h"

#include "framework/robot_wait_policy.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {

class PatrolWaitPolicy : public plugin::RobotWaitPolicy {
public:
    // The controller's request wait, in the worker's 100 ms steps.
    static constexpr plugin::WaitRounds requestWait{300, std::chrono::milliseconds(100)};

    explicit PatrolWaitPolicy(boost::shared_ptr<IPatrolClock> clock) : clock_(std::move(clock)) {}

protected:
    bool waitRound(const ReadyIn& readyIn, std::chrono::milliseconds length) override
    {
        if (readyIn(std::chrono::milliseconds(0))) return true;
        clock_->sleepFor(length);
        return readyIn(std::chrono::milliseconds(0));
    }

private:
    boost::shared_ptr<IPatrolClock> clock_;
};

} // namespace vemo::kairon::pilot_deck
