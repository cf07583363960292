// The plug-ins' robot wait, with each round slept on the patrol clock until
// its wake-up condition holds, so a stop ends a round at once and tests step the robot waits with the patrol.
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

    PatrolWaitPolicy(boost::shared_ptr<IPatrolClock> clock, IPatrolClock::WakeWhen wakeWhen)
        : clock_(std::move(clock)), wakeWhen_(std::move(wakeWhen))
    {
    }

protected:
    bool waitRound(const ReadyIn& readyIn, std::chrono::milliseconds length) override
    {
        if (readyIn(std::chrono::milliseconds(0))) return true;
        clock_->sleepFor(length, wakeWhen_);
        return readyIn(std::chrono::milliseconds(0));
    }

private:
    boost::shared_ptr<IPatrolClock> clock_;
    IPatrolClock::WakeWhen wakeWhen_;
};

} // namespace vemo::kairon::pilot_deck
