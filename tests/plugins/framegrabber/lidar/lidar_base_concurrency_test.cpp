// What every link lidar inherits: connect's bounded wait and the revolution
// hand-off of the status task.
#include "framegrabber/lidar/tcp_lidar.h"

#include "lidar_test_helpers.h"
#include "thread_task_host.h"

#include "support/fake_lidar/fake_lidar.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using pilotdeck::test::eventually;
using pilotdeck::test::FakeLidar;
using pilotdeck::test::FakeLidarProfile;
using pilotdeck::test::ThreadTaskHost;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::TCPLidar;

// A host whose pool is full: tasks wait until the test lets them run.
class FullPoolHost : public ThreadTaskHost {
public:
    // Keeps the task without running it and hands back a future that stays unready until release.
    // To the caller this looks like a pool with no free thread.
    std::future<void> runTask(std::function<void()> task) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        held_.push_back(std::move(task));
        return promises_.emplace_back().get_future();
    }
    // Runs what was held, on this thread.
    void release()
    {
        // The tasks are moved out under the lock but run without it: a task that called runTask
        // while the mutex was held would block on it forever.
        std::vector<std::function<void()>> held;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            held.swap(held_);
        }
        for (size_t i = 0; i < held.size(); ++i) {
            held[i]();
            promises_[i].set_value();
        }
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> held_;
    // Entry i belongs to held_[i], since runTask appends to both under one lock; release relies on
    // that to complete the right future.
    std::deque<std::promise<void>> promises_;
};

TEST(LidarBase, connect_gives_up_when_the_work_task_never_starts)
{
    auto fake = FakeLidar::onTcp();
    fake->load(FakeLidarProfile());
    auto host = boost::make_shared<FullPoolHost>();
    auto lidar = boost::make_shared<TCPLidar>(fake->port(), "127.0.0.1", host);
    // The host never starts the work task by itself, so connect returns only when this wait is
    // over; 100 ms keeps the test short.
    lidar->setConnectWait(std::chrono::milliseconds(100));
    EXPECT_FALSE(lidar->connect());
    // The late task opens nothing: its connection was given up.
    host->release();
    EXPECT_EQ(lidar->getStatus(), ILidar::statusDisconnected);
    EXPECT_TRUE(fake->requests().empty());
}

TEST(LidarBase, a_revolution_without_returns_gives_no_points_but_a_frequency)
{
    auto fake = FakeLidar::onTcp();
    fake->load(FakeLidarProfile());
    std::vector<kx::applet::kxlidar::drv::ScanSample> samples = pilotdeck::test::revolutionSamples(200);
    // A distance of 0 stands for a sample without a return.
    for (auto& sample : samples) sample.distance = 0;
    fake->setScan(0x81, samples);
    auto lidar = boost::make_shared<TCPLidar>(fake->port(), "127.0.0.1", boost::make_shared<ThreadTaskHost>());
    ASSERT_TRUE(lidar->probe());
    lidar->setScanMode(0);
    ASSERT_TRUE(lidar->connect());
    lidar->startScan();
    // A frequency above 0 shows that a whole revolution was handed over. Only then does an empty
    // point list mean something, as it is also empty before the first one.
    ASSERT_TRUE(eventually([&] { return lidar->getScanFrequency() > 0; }));
    EXPECT_TRUE(lidar->getScanPoints().empty());
    // A revolution of 200 samples at 476 µs each takes 95,200 µs, which is about 10.5 per second.
    // The samples without returns count as well.
    EXPECT_NEAR(lidar->getScanFrequency(), 1000000.0f / (476.0f * 200.0f), 1e-3f);
    lidar->disconnect();
}

TEST(LidarBase, a_revolution_with_no_sample_duration_has_frequency_zero)
{
    // Never probed: no scan mode, so no sample duration to divide by.
    auto lidar = boost::make_shared<TCPLidar>(20108, "127.0.0.1", boost::make_shared<ThreadTaskHost>());
    const auto samples = pilotdeck::test::revolutionSamples(8);
    // Raises the signal by hand, so no connection or task is needed. The checks right after it
    // rely on the revolution being handled within this call.
    emit lidar->scanDataChanged(samples.data(), samples.size());
    // Points are still made without a sample duration, 6 from these 8 samples; only the frequency
    // stays 0.
    EXPECT_EQ(lidar->getScanPoints().size(), 6u);
    EXPECT_EQ(lidar->getScanFrequency(), 0.0f);
}

TEST(LidarBase, every_scan_format_streamed_by_the_fake_becomes_points)
{
    FakeLidarProfile profile;
    // Each mode's id equals its position, which lets the frequency check below index the modes by
    // id.
    profile.modes = {{0, 476, 12, 0x81, "Standard"}, {1, 238, 12, 0x82, "Express"}, {2, 125, 16, 0x85, "Dense"},
                     {3, 62, 25, 0x84, "Ultra"}, {4, 100, 25, 0x83, "Frames"}};
    // Pairs of mode id and scan answer type; they must agree with the modes in the profile above.
    const std::vector<std::pair<uint16_t, uint8_t>> formats = {{0, 0x81}, {1, 0x82}, {2, 0x85}, {3, 0x84}, {4, 0x83}};
    auto fake = FakeLidar::onTcp();
    fake->load(profile);
    auto lidar = boost::make_shared<TCPLidar>(fake->port(), "127.0.0.1", boost::make_shared<ThreadTaskHost>());
    ASSERT_TRUE(lidar->probe());
    // 1920 samples: whole capsules and frames of every format.
    const auto samples = pilotdeck::test::revolutionSamples(1920);
    for (const auto& format : formats) {
        // The fake has to switch to the format before the lidar connects and starts the scan.
        fake->setScan(format.second, samples);
        lidar->setScanMode(format.first);
        ASSERT_TRUE(lidar->connect()) << int(format.second);
        lidar->startScan();
        EXPECT_EQ(lidar->getCurrentScanMode(), format.first);
        // The stop of the format before left its points but cleared the frequency.
        EXPECT_TRUE(eventually([&] { return lidar->getScanFrequency() > 0; })) << int(format.second);
        EXPECT_GT(lidar->getScanPoints().size(), 1000u) << int(format.second);
        // The expected rate follows the mode: 1920 samples at 476 µs give about 1.09 revolutions a
        // second, at 62 µs about 8.4.
        EXPECT_NEAR(lidar->getScanFrequency(), 1000000.0f / (profile.modes[format.first].usPerSample * 1920), 0.5f)
            << int(format.second);
        // Closes the link so that the next round connects afresh with another mode.
        lidar->disconnect();
    }
}

} // namespace
