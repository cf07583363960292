/*
 * Checks when named polling items fall due, using a clock that the test moves by hand. A true
 * answer from isDue() also starts the item's next interval, so asking twice at the same moment
 * gives true and then false. Intervals are given in milliseconds while the clock counts
 * nanoseconds.
 */
#include "controller/poll_intervals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

constexpr int64_t ms = 1000000;

TEST(PollIntervals, an_item_falls_due_once_more_than_its_interval_has_passed)
{
    int64_t now = 3600000 * ms;  // a machine up for an hour
    PollIntervals intervals([&] { return now; });
    intervals.installDefaults();
    struct Case {
        const char* name;
        int64_t intervalMs;
    };
    const Case cases[] = {{"threadProc", 20},        {"map", 200},         {"laser", 100},
                          {"action", 100},           {"kdkState", 1000},   {"impactSensorsInfo", 7000},
                          {"impactSensorValues", 200}, {"sensorsBriefInfo", 2000}, {"homeDockDesc", 1000},
                          {"baseHealthInfo", 2000},  {"robotConfig", 2000}, {"poi", 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(intervals.intervalMs(c.name), c.intervalMs);
        EXPECT_TRUE(intervals.isDue(c.name));  // fresh: due at its first test
        EXPECT_FALSE(intervals.isDue(c.name));
        // For "threadProc" the clock moves 20 ms and the item is not yet due; one more millisecond
        // makes it 21 and it is.
        now += c.intervalMs * ms;
        EXPECT_FALSE(intervals.isDue(c.name));  // exactly the interval is not more
        now += ms;
        EXPECT_TRUE(intervals.isDue(c.name));
        EXPECT_FALSE(intervals.isDue(c.name));
    }
}

TEST(PollIntervals, unknown_names_are_never_due_and_a_replaced_one_is_due_at_once)
{
    int64_t now = 3600000 * ms;  // a machine up for an hour
    PollIntervals intervals([&] { return now; });
    EXPECT_FALSE(intervals.isDue("map"));
    EXPECT_EQ(intervals.intervalMs("map"), -1);
    intervals.set("map", 200);
    EXPECT_TRUE(intervals.isDue("map"));
    // Only 100 ms of the old 200 have passed, so being due here comes from the replacement, which
    // forgets the last run. The new interval then counts from this moment, and 999 of 1000 ms is
    // too early.
    now += 100 * ms;
    intervals.set("map", 1000);
    EXPECT_TRUE(intervals.isDue("map"));
    now += 999 * ms;
    EXPECT_FALSE(intervals.isDue("map"));
    EXPECT_FALSE(intervals.isDue("nonesuch"));
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
