// The production wait: steady-clock rounds, the robot asked before each, an
// empty future never waited on. Rounds are kept short; no case sleeps long.
#include "framework/robot_wait_policy.h"

#include <gtest/gtest.h>

#include <boost/thread/future.hpp>

#include <chrono>
#include <thread>

namespace {

using vemo::plugin::RobotWaitPolicy;
using vemo::plugin::WaitOutcome;
using vemo::plugin::WaitRounds;
using namespace std::chrono_literals;

// Three rounds of 20 ms make 60 ms in all, the lower bound the time-out case measures.
const WaitRounds threeShortRounds{3, 20ms};

TEST(RobotWaitPolicyTest, a_result_arriving_during_a_round_ends_the_wait)
{
    boost::promise<int> promise;
    const boost::shared_future<int> future = promise.get_future().share();
    int asked = 0;
    std::thread answer([&promise] {
        std::this_thread::sleep_for(5ms);
        promise.set_value(1);
    });
    RobotWaitPolicy policy;
    // The answer comes after about 5 ms, while 100 rounds would last 2 s, so fewer than 100
    // questions show that the result ended the wait.
    EXPECT_EQ(policy.wait(future, WaitRounds{100, 20ms}, [&] { return ++asked > 0; }), WaitOutcome::ready);
    answer.join();
    EXPECT_LT(asked, 100);
}

TEST(RobotWaitPolicyTest, rounds_without_a_result_time_out_after_their_whole_length)
{
    boost::promise<int> promise;
    int asked = 0;
    RobotWaitPolicy policy;
    const auto start = std::chrono::steady_clock::now();
    // The promise stays alive through the wait; destroying it would make the future ready with a
    // broken-promise error instead of letting the rounds run out.
    EXPECT_EQ(policy.wait(promise.get_future().share(), threeShortRounds, [&] { return ++asked > 0; }),
              WaitOutcome::timedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);
    EXPECT_EQ(asked, 3);
}

TEST(RobotWaitPolicyTest, a_robot_gone_before_a_round_or_an_empty_future_abandons_the_wait)
{
    boost::promise<int> promise;
    int asked = 0;
    RobotWaitPolicy policy;
    // The first question gets true and one round passes; the second gets false, so asked stops at
    // 2.
    EXPECT_EQ(policy.wait(promise.get_future().share(), threeShortRounds, [&] { return ++asked < 2; }),
              WaitOutcome::abandoned);
    EXPECT_EQ(asked, 2);
    // The robot is present here, which leaves the empty future as the reason for giving up.
    EXPECT_EQ(policy.wait(boost::shared_future<int>(), threeShortRounds, [] { return true; }), WaitOutcome::abandoned);
}

} // namespace
