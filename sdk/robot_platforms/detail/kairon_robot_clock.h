// The robot's clock as seen from here: a worker thread measures the offset of
// the robot's clock from the local monotonic clock over a robot client, about
// once a minute, and keeps the last good measurement. Owned by the
// system-resource feature of one client. Readings may come from any thread and
// never wait; stop() and wakeUp() from any thread but the worker's.
#pragma once

#include "robot_platforms/detail/kairon_async_client.h"
#include "system/util/i_time_provider.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace vemo::robot_platforms::detail {

struct RobotClockTiming {
    std::chrono::milliseconds period{60000};  // after a good measurement
    // After a failed one, and before the first unless woken earlier.
    std::chrono::milliseconds retryDelay{5000};
    std::chrono::milliseconds requestTimeout{3000};
};

class KaironRobotClock {
public:
    // Starts the worker; std::system_error when no thread can be started.
    // `time` is the local clock, read in nanoseconds.
    KaironRobotClock(boost::shared_ptr<KaironAsyncClient> client, boost::shared_ptr<system::util::ITimeProvider> time,
                     RobotClockTiming timing = {});
    ~KaironRobotClock();
    KaironRobotClock(const KaironRobotClock&) = delete;
    KaironRobotClock& operator=(const KaironRobotClock&) = delete;

    // Local now + offset, and a local reading + offset (held at the int64
    // limits). The offset is 0 until the first good measurement.
    int64_t robotTime() const;
    int64_t toRobotTime(int64_t localTime) const;
    // True once a measurement succeeded (or the robot is this machine).
    bool offsetValid() const;

    // The client has connected: measure now instead of after the pending wait.
    void wakeUp();
    // Ends the worker and joins it: at once when it waits, after the two
    // requests when it measures. Repeated calls do nothing more.
    void stop();

private:
    void run();
    // False, with the offset kept, when a request failed or the answer was unusable.
    bool measure();
    int64_t requestRobotTime();

    boost::shared_ptr<KaironAsyncClient> client_;
    boost::shared_ptr<system::util::ITimeProvider> time_;
    const RobotClockTiming timing_;

    std::atomic<int64_t> offset_{0};  // robot time minus local time, nanoseconds
    std::atomic<bool> valid_{false};
    std::atomic<bool> running_{true};

    std::mutex mutex_;  // guards the worker's wait against stop and wake-up
    std::condition_variable wakeup_;
    bool wakeUpAsked_ = false;  // under mutex_
    std::mutex joinMutex_;      // one joiner at a time
    std::thread thread_;        // last: starts once everything above exists
};

} // namespace vemo::robot_platforms::detail
