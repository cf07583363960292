/*
 * One worker thread measures and other threads read: the worker publishes the offset and its
 * validity through atomics, and a reader adds the offset to a local time. Between rounds the
 * worker sleeps on the condition variable, which wakeUp() and stop() signal after setting their
 * flags. A round asks the client for the robot's time twice, between two local readings, and its
 * success chooses the next delay. With a loopback host the worker settles on offset 0 and ends.
 */
#include "robot_platforms/detail/kairon_robot_clock.h"

#include "system/codec/json_codec.h"
#include "robot_platforms/detail/kairon_sync.h"

#include <boost/bind/bind.hpp>

#include <exception>
#include <limits>
#include <utility>

namespace vemo::robot_platforms::detail {
namespace {

static_assert(std::atomic<int64_t>::is_always_lock_free, "clock readings must not lock");

// The robot at this address is this machine: its clock is the local one.
constexpr const char* loopbackHost = "127.0.0.1";

int64_t saturatingSum(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both terms have the same sign, so the sign of b tells which limit
    // was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

} // namespace

KaironRobotClock::KaironRobotClock(boost::shared_ptr<KaironAsyncClient> client,
                                   boost::shared_ptr<system::util::ITimeProvider> time, RobotClockTiming timing)
    : client_(std::move(client)), time_(std::move(time)), timing_(timing), thread_([this] { run(); })
{
}

KaironRobotClock::~KaironRobotClock()
{
    stop();
}

int64_t KaironRobotClock::robotTime() const
{
    return saturatingSum(time_->elapsedNanoseconds(), offset_.load());
}

int64_t KaironRobotClock::toRobotTime(int64_t localTime) const
{
    return saturatingSum(localTime, offset_.load());
}

bool KaironRobotClock::offsetValid() const
{
    return valid_.load();
}

void KaironRobotClock::wakeUp()
{
    {
        // Set under the lock so that the notification cannot fall between the worker's test and
        // its sleep. If the worker is measuring, the flag stays set and its next wait ends at
        // once.
        std::lock_guard<std::mutex> lock(mutex_);
        wakeUpAsked_ = true;
    }
    wakeup_.notify_all();
}

void KaironRobotClock::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_.store(false);
    }
    wakeup_.notify_all();
    // Not mutex_: the worker needs that one to leave its wait, so joining while holding it would
    // deadlock.
    std::lock_guard<std::mutex> lock(joinMutex_);
    if (thread_.joinable())
        thread_.join();
}

void KaironRobotClock::run()
{
    // Before the client is connected a request would wait for the connection
    // and spoil the measurement: the first one waits for wakeUp() or a retry delay.
    std::chrono::milliseconds delay = timing_.retryDelay;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wakeup_.wait_for(lock, delay, [this] { return !running_.load() || wakeUpAsked_; });
            if (!running_.load())
                return;
            wakeUpAsked_ = false;
        }
        if (client_->getHost() == loopbackHost) {
            offset_.store(0);
            valid_.store(true);
            // The finished thread stays joinable until stop() joins it.
            running_.store(false);
            return;
        }
        delay = measure() ? timing_.period : timing_.retryDelay;
    }
}

bool KaironRobotClock::measure()
{
    try {
        // The local readings enclose both requests, so equal delays each way cancel out. With t1 =
        // 100, r1 = 1110, r2 = 1130 and t2 = 140, the sums are 2240 and 240, and half their
        // difference gives an offset of 1000.
        const int64_t t1 = time_->elapsedNanoseconds();
        const int64_t r1 = requestRobotTime();
        const int64_t r2 = requestRobotTime();
        const int64_t t2 = time_->elapsedNanoseconds();
        // The mean of the robot's readings minus the mean of ours; answers too
        // large to add up are no measurement.
        int64_t robotSum = 0;
        int64_t localSum = 0;
        int64_t difference = 0;
        if (__builtin_add_overflow(r1, r2, &robotSum) || __builtin_add_overflow(t1, t2, &localSum) ||
            __builtin_sub_overflow(robotSum, localSum, &difference))
            return false;
        // The offset is stored first, so a thread that sees valid_ true then reads a measured
        // offset.
        offset_.store(difference / 2);
        valid_.store(true);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int64_t KaironRobotClock::requestRobotTime()
{
    // An exception from the request or from decoding its answer ends the whole measurement; one
    // good reading of the two is not used.
    const Json::Value answer = invokeSync<Json::Value>(
        boost::bind(&KaironAsyncClient::syncTime, client_, boost::placeholders::_1),
        static_cast<int>(timing_.requestTimeout.count()));
    return core::fromJson<int64_t>(answer);
}

} // namespace vemo::robot_platforms::detail
