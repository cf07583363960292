// A robot wait policy for plug-in tests: every round ends at once with whether
// the future is ready by then, rounds are counted, and a hook may run before
// each round answers (to disconnect the robot after n rounds, say). Only for
// tests that link the plug-in framework. GUI thread.
#pragma once

#include "framework/robot_wait_policy.h"

#include <chrono>
#include <functional>

namespace vemo::kairon::pilot_deck::test {

class InstantWaitPolicy : public plugin::RobotWaitPolicy {
public:
    // Gets the number of the round about to answer, counting from 1.
    using RoundHook = std::function<void(int round)>;

    void onRound(RoundHook hook) { hook_ = std::move(hook); }
    int rounds() const { return rounds_; }

protected:
    bool waitRound(const ReadyIn& readyIn, std::chrono::milliseconds) override
    {
        ++rounds_;
        if (hook_) hook_(rounds_);
        return readyIn(std::chrono::milliseconds(0));
    }

private:
    RoundHook hook_;
    int rounds_ = 0;
};

} // namespace vemo::kairon::pilot_deck::test
