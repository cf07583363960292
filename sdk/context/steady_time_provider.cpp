#include "context/steady_time_provider.h"

#include "system/util/clocks.h"

#include <boost/chrono/duration.hpp>
#include <boost/make_shared.hpp>
#include <boost/thread/thread.hpp>
#include <algorithm>
#include <limits>

namespace vemo::system::util {
namespace {

constexpr int64_t kNanosecondsPerMillisecond = 1000000;
// The thread library adds a sleep to its own clock reading, so a sleep is cut
// into chunks short enough not to overflow there.
constexpr int64_t kLongestSleepNanoseconds = int64_t(3600) * 1000 * kNanosecondsPerMillisecond;

// now + milliseconds, held at the largest reading instead of overflowing.
int64_t deadlineAfter(int64_t now, int64_t milliseconds)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    if (milliseconds > (kMax - now) / kNanosecondsPerMillisecond) {
        return kMax;
    }
    return now + milliseconds * kNanosecondsPerMillisecond;
}

} // namespace

boost::shared_ptr<SteadyTimeProvider> SteadyTimeProvider::create()
{
    return boost::make_shared<SteadyTimeProvider>();
}

SteadyTimeProvider::SteadyTimeProvider()
{
    addProvide(typeid(ITimeProvider));
}

int64_t SteadyTimeProvider::elapsedMilliseconds()
{
    return elapsedNanoseconds() / kNanosecondsPerMillisecond;
}

int64_t SteadyTimeProvider::elapsedMicroseconds()
{
    return elapsedNanoseconds() / 1000;
}

void SteadyTimeProvider::sleepMilliseconds(int64_t milliseconds)
{
    if (milliseconds <= 0) {
        return;
    }
    const int64_t deadline = deadlineAfter(steadyClockNanoseconds(), milliseconds);
    // Loops because a sleep may end early; each sleep is an interruption point.
    for (int64_t left = deadline - steadyClockNanoseconds(); left > 0; left = deadline - steadyClockNanoseconds()) {
        boost::this_thread::sleep_for(boost::chrono::nanoseconds(std::min(left, kLongestSleepNanoseconds)));
    }
}

bool SteadyTimeProvider::onStart()
{
    startNanoseconds_.store(steadyClockNanoseconds());
    return true;
}

bool SteadyTimeProvider::onStop()
{
    return true;
}

int64_t SteadyTimeProvider::elapsedNanoseconds()
{
    return steadyClockNanoseconds() - startNanoseconds_.load();
}

} // namespace vemo::system::util
