// What a lidar needs of the manager that created it: a thread to run each of
// its long tasks on (the work and status tasks of a connection), the notice
// that its link was lost, so the manager can drop it from its list, and the
// least time its driver waits for an answer. runTask and leastAnswerWait: any
// thread; lidarLinkLost: the lost channel's receive thread, which must not
// wait for the lidar's tasks.
#pragma once

#include "framegrabber/lidar/i_lidar.h"

#include <chrono>
#include <functional>
#include <future>

namespace vemo::kairon::pilot_deck {

class ILidarTaskHost {
public:
    virtual ~ILidarTaskHost() = default;

    // The future is ready once the task has returned.
    virtual std::future<void> runTask(std::function<void()> task) = 0;
    virtual void lidarLinkLost(const LidarPtr& lidar) = 0;
    // Read when a lidar opens its device; 0 keeps each request's own time-out.
    virtual std::chrono::milliseconds leastAnswerWait() const { return std::chrono::milliseconds(0); }
};

using LidarTaskHostPtr = boost::shared_ptr<ILidarTaskHost>;

} // namespace vemo::kairon::pilot_deck
