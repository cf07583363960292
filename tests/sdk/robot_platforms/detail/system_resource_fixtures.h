// Shared pieces of the system-resource feature tests: settings that keep the
// robot clock quiet, a clock the test sets by hand, and small depth frames.
// Test thread, except ManualTime (any thread).
#pragma once

#include "message/depth_camera/depth_camera_frame.h"
#include "robot_platforms/detail/kairon_system_resource_impl.h"

#include <atomic>
#include <chrono>
#include <vector>

namespace pilotdeck::test {

class ManualTime final : public vemo::system::util::ITimeProvider {
public:
    std::atomic<int64_t> ms{1000};
    int64_t elapsedNanoseconds() override { return ms * 1000000; }
    int64_t elapsedMicroseconds() override { return ms * 1000; }
    int64_t elapsedMilliseconds() override { return ms; }
    void sleepMilliseconds(int64_t) override {}
};

// No clock measurement during a test, and short waits for silent robots.
inline vemo::robot_platforms::detail::KaironSystemResourceSettings quietSettings(
    boost::shared_ptr<vemo::system::util::ITimeProvider> time = {})
{
    vemo::robot_platforms::detail::KaironSystemResourceSettings settings;
    settings.callTimeout = std::chrono::milliseconds(200);
    settings.clock.period = settings.clock.retryDelay = std::chrono::hours(1);
    settings.timeProvider = std::move(time);
    return settings;
}

// `rows` of depths with the principal point in the middle and focal lengths
// of one pixel: in a 3 x 3 image the outer columns and rows look 45 degrees
// off the axis. Depths 0.2 to 4 m are used; bearings run from 0.5 to -0.5.
inline vemo::message::depth_camera::DepthCameraFrame frameOf(const std::vector<std::vector<float>>& rows)
{
    vemo::message::depth_camera::DepthCameraFrame frame;
    frame.minRange = 0.2f;
    frame.maxRange = 4.0f;
    frame.lowerViewLimit = -0.5f;
    frame.upperViewLimit = 0.5f;
    frame.minBearing = -0.5f;
    frame.maxBearing = 0.5f;
    frame.height = static_cast<int32_t>(rows.size());
    frame.width = static_cast<int32_t>(rows.front().size());
    frame.fx = frame.fy = 1.0f;
    frame.cx = static_cast<float>(frame.width - 1) / 2;
    frame.cy = static_cast<float>(frame.height - 1) / 2;
    for (const auto& row : rows)
        frame.depths.insert(frame.depths.end(), row.begin(), row.end());
    return frame;
}

} // namespace pilotdeck::test
