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
    std::future<void> runTask(std::function<void()> task) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        held_.push_back(std::move(task));
        return promises_.emplace_back().get_future();
    }
    // Runs what was held, on this thread.
    void release()
    {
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
    std::deque<std::promise<void>> promises_;
};

TEST(LidarBase, connect_gives_up_when_the_work_task_never_starts)
{
    auto fake = FakeLidar::onTcp();
    fake->load(FakeLidarProfile());
    auto host = boost::make_shared<FullPoolHost>();
    auto lidar = boost::make_shared<TCPLidar>(fake->port(), "127.0.0.1", host);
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
    for (auto& sample : samples) sample.distance = 0;
    fake->setScan(0x81, samples);
    auto lidar = boost::make_shared<TCPLidar>(fake->port(), "127.0.0.1", boost::make_shared<ThreadTaskHost>());
    ASSERT_TRUE(lidar->probe());
    lidar->setScanMode(0);
    ASSERT_TRUE(lidar->connect());
    lidar->startScan();
    ASSERT_TRUE(eventually([&] { return lidar->getScanFrequency() > 0; }));
    EXPECT_TRUE(lidar->getScanPoints().empty());
    EXPECT_NEAR(lidar->getScanFrequency(), 1000000.0f / (476.0f * 200.0f), 1e-3f);
    lidar->disconnect();
}

} // namespace
