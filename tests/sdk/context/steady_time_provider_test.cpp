/*
 * Pins the time provider's virtual slot order, its elapsed counts before and after a start, its
 * sleep, and its lookup in the registry by interface type. The timing tests compare against the
 * steady clock or a sleep of known length, so they use bounds instead of exact values.
 */
#include "context/steady_time_provider.h"

#include "context/application_context.h"
#include "support/virtual_slot.h"
#include "system/util/clocks.h"

#include <boost/pointer_cast.hpp>
#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

namespace vemo::system::util {
namespace {

// Services bound to the interface by position keep working: no destructor
// entry, then the milliseconds, the microseconds and the sleep.
TEST(SteadyTimeProvider, the_interface_keeps_its_slots_in_order)
{
    using T = ITimeProvider;
    // Nanoseconds sit last, so the other three keep slots 0 to 2.
    EXPECT_EQ(pilotdeck::test::vtableEntries(&T::elapsedMilliseconds, &T::elapsedMicroseconds, &T::sleepMilliseconds,
                                             &T::elapsedNanoseconds),
              (std::vector<int>{0, 1, 2, 3}));
}

TEST(SteadyTimeProvider, never_started_counts_from_the_clock_origin)
{
    // Without start() the elapsed count is the clock reading itself, so it must fall between
    // readings taken just before and just after it.
    auto provider = SteadyTimeProvider::create();
    int64_t before = steadyClockMilliseconds();
    int64_t elapsed = provider->elapsedMilliseconds();
    EXPECT_GE(elapsed, before);
    EXPECT_LE(elapsed, steadyClockMilliseconds());
}

TEST(SteadyTimeProvider, a_new_start_restarts_the_count)
{
    auto provider = SteadyTimeProvider::create();
    ASSERT_TRUE(provider->start());
    provider->sleepMilliseconds(30);
    EXPECT_GE(provider->elapsedMilliseconds(), 30);
    EXPECT_GE(provider->elapsedMicroseconds(), 30000);
    EXPECT_GE(provider->elapsedNanoseconds(), 30000000);
    ASSERT_TRUE(provider->stop());
    ASSERT_TRUE(provider->start());
    // Had the count gone on from the first start, the 30 ms sleep alone would make this at least
    // 30.
    EXPECT_LT(provider->elapsedMilliseconds(), 30);
}

TEST(SteadyTimeProvider, sleep_of_zero_or_less_returns_at_once)
{
    auto provider = SteadyTimeProvider::create();
    int64_t before = steadyClockMilliseconds();
    provider->sleepMilliseconds(0);
    provider->sleepMilliseconds(-5000);
    // Taking -5000 by its magnitude would block for five seconds, far over this bound.
    EXPECT_LT(steadyClockMilliseconds() - before, 1000);
}

TEST(SteadyTimeProvider, sleep_is_an_interruption_point)
{
    auto provider = SteadyTimeProvider::create();
    bool interrupted = false;
    boost::thread sleeper([&] {
        try {
            // The longest possible wait also guards the deadline arithmetic: a sum that wrapped
            // into the past would return at once and leave the flag false.
            provider->sleepMilliseconds(INT64_MAX);
        } catch (const boost::thread_interrupted&) {
            interrupted = true;
        }
    });
    // The request may arrive before the thread sleeps; Boost keeps it pending until the next
    // interruption point, so no handshake is needed.
    sleeper.interrupt();
    sleeper.join();
    EXPECT_TRUE(interrupted);
}

TEST(SteadyTimeProvider, is_found_in_the_registry_by_its_interface)
{
    context::ApplicationContext registry;
    auto provider = SteadyTimeProvider::create();
    registry.addService(provider);
    EXPECT_EQ(provider->getServiceId(), "vemo.system.util.SteadyTimeProvider#0");
    auto found = boost::dynamic_pointer_cast<SteadyTimeProvider>(registry.findServiceByType(typeid(ITimeProvider)));
    EXPECT_EQ(found, provider);
}

} // namespace
} // namespace vemo::system::util
