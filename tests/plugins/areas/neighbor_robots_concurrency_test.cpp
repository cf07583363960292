// The status thread delivering neighbour batches while the GUI thread draws
// frames and then finalises the plug-in under it: every frame sees one whole
// list, and nothing reaches the plug-in once it let go.
#include "neighbor_robots_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

class NeighborRobotsConcurrencyTest : public NeighborRobotsFixture {};

TEST_F(NeighborRobotsConcurrencyTest, frames_and_finalize_run_while_the_status_thread_delivers)
{
    initializeAndConnect();
    layer()->setVisible(true);
    const auto topicProxy = proxy().findTopicProxy(neighborReportsTopic);
    ASSERT_TRUE(topicProxy);
    constexpr int polls = 40;
    std::atomic<int> delivered{0};
    std::thread status([&] {
        for (int i = 0; i < polls; ++i) {
            // A list of n neighbours, each with n path points.
            const int n = 1 + i % 5;
            std::vector<NeighborSketch> sketches(n, NeighborSketch{1, 2, 0, 0.3f, {}});
            for (auto& sketch : sketches) sketch.path.assign(n, {1, 1});
            queueMessages(7, {message(sketches)});
            topicProxy->update();
            ++delivered;
        }
    });
    // A status thread stuck behind the frames fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (delivered < polls / 2 && std::chrono::steady_clock::now() < deadline) {
        frame();
        const std::size_t robotsShown = visibleRobots();
        EXPECT_EQ(dots(), robotsShown * robotsShown);
    }
    EXPECT_GE(delivered.load(), polls / 2) << "the status thread made no progress";
    plugin->finalize();
    status.join();
    EXPECT_TRUE(plugin->neighborReports().empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
