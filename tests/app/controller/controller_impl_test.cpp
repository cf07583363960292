/*
 * Exercises a controller that has no connection: its first state, its health word and the signals
 * that word sends, the guard around late replies, and the polling table. The health test drives
 * one controller through a chain of steps while a recorder turns its signals into text. The later
 * tests go through a probe type that opens up a member for wrapping result handlers.
 */
#include "controller/controller_impl.h"

#include "controller/kdk_controller_impl.h"

#include "app/controller/controller_signal_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

// Gives null if create() returns some other controller type, so the first test asserts the pointer
// before using it.
std::shared_ptr<ControllerImpl> freshController()
{
    return std::dynamic_pointer_cast<ControllerImpl>(Controller::create());
}

TEST(ControllerImpl, fresh_controller_is_idle_with_a_clear_health_word)
{
    const auto controller = freshController();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->state(), ControllerState::idle);
    EXPECT_FALSE(controller->isConnected());
    EXPECT_EQ(controller->getHealthStatus(), 0u);
    EXPECT_EQ(controller->getSdkVersionString(), "4.3.0_dev");
}

TEST(ControllerImpl, health_word_announces_each_change_once_and_nothing_else)
{
    struct Step {
        const char* label;
        // set adds bits to the word and replace overwrites it, both through setHealthStatus();
        // clear removes bits.
        enum { set, replace, clear } operation;
        uint32_t bits;
        uint32_t word;
        std::vector<std::string> events;  // new events of this step
    };
    // The steps build on each other, so their order matters: each starts from the word the
    // previous one left. For example, 0x80000008 with 0x80000004 added gives 0x8000000c. A zero
    // word prints as plain "0", since %#x puts no prefix before zero.
    const Step steps[] = {
        {"or into a clear word", Step::set, 0x80000008, 0x80000008, {"health 0 -> 0x80000008 (state 0)"}},
        {"or bits already set", Step::set, 0x80000008, 0x80000008, {}},
        {"or a further bit", Step::set, 0x80000004, 0x8000000c, {"health 0x80000008 -> 0x8000000c (state 0)"}},
        {"clear bits not set", Step::clear, 0x00000001, 0x8000000c, {}},
        {"clear one bit", Step::clear, 0x00000004, 0x80000008, {"health 0x8000000c -> 0x80000008 (state 0)"}},
        {"replace by the same word", Step::replace, 0x80000008, 0x80000008, {}},
        {"replace by 0", Step::replace, 0, 0, {"health 0x80000008 -> 0 (state 0)"}},
    };
    const auto controller = freshController();
    ControllerSignalRecorder recorder(*controller);
    std::vector<std::string> expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        if (step.operation == Step::clear)
            controller->clearHealthStatus(step.bits);
        else
            controller->setHealthStatus(step.bits, step.operation == Step::replace);
        EXPECT_EQ(controller->getHealthStatus(), step.word);
        expected.insert(expected.end(), step.events.begin(), step.events.end());
        // Comparing the whole history also proves that a step with no events of its own sent
        // nothing. The recorder's slots run during the emission, so no waiting is needed.
        EXPECT_EQ(recorder.events(), expected);
    }
}

// The controller's own handle on its result handlers, without a connection.
struct HandlerProbe : KdkControllerImpl {
    HandlerProbe() : KdkControllerImpl(ControllerOptions{}) {}
    using ControllerImpl::gated;
};

TEST(ControllerImpl, a_reply_that_arrives_after_the_controller_went_runs_no_handler)
{
    auto probe = std::make_unique<HandlerProbe>();
    int runs = 0;
    // The handler keeps a raw pointer to the probe and late outlives it, so the wrapper must drop
    // the second call; running the handler then would reach a destroyed object.
    const auto late = probe->gated<bool>([&, controller = probe.get()](const bool&) {
        ++runs;
        controller->getCtrlFlags();
    });
    late(true);
    probe.reset();
    late(false);
    EXPECT_EQ(runs, 1);
}

TEST(ControllerImpl, polling_table_refuses_indexes_outside_it)
{
    HandlerProbe probe;
    EXPECT_FALSE(probe.requestUpdateInfo(27, false));
    EXPECT_FALSE(probe.requestUpdateInfo(-1, true));
    EXPECT_FALSE(probe.isUpdateInfoSupported(27));
    // Not running: the item is not sent, which is no failure.
    EXPECT_TRUE(probe.requestUpdateInfo(0, true));
    // Before setPollIntervals() has run, the lookup answers -1 instead of an interval.
    EXPECT_EQ(probe.pollIntervalMs("threadProc"), -1);
    probe.setPollIntervals();
    EXPECT_EQ(probe.pollIntervalMs("threadProc"), 20);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
