// The status thread handing log records over while the GUI thread runs
// frames: every record reaches the history once, in order, and the history
// keeps the newest 2048.
#include "peer_log_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

class PeerLogConcurrencyTest : public PeerLogFixture {};

TEST_F(PeerLogConcurrencyTest, records_of_the_status_thread_reach_history_and_a_later_viewer_in_order)
{
    initializeAndConnect();
    std::atomic<bool> done{false};
    std::thread status([&] {
        // 2049 records in batches of 7 (the last one shorter), through the topic's own callback.
        int next = 1;
        while (next <= 2049) {
            std::vector<LogRow> rows;
            for (int i = 0; i < 7 && next <= 2049; ++i) rows.push_back({"s", 1, std::to_string(next++)});
            queueReply(7, messages(rows));
            poll(proxy());
        }
        done = true;
    });
    std::size_t previous = 0;
    while (!done) {
        frame();
        // The history only grows, and only by whole records in order.
        ASSERT_GE(plugin->history().size(), previous);
        previous = plugin->history().size();
        if (previous > 0 && previous < 2048) {
            EXPECT_EQ(plugin->history().back().logMessage, std::to_string(previous));
        }
    }
    status.join();
    frame();
    ASSERT_EQ(plugin->history().size(), 2048u);
    EXPECT_EQ(plugin->history().front().logMessage, "2");
    EXPECT_EQ(plugin->history().back().logMessage, "2049");
    auto& viewer = openViewer();
    ASSERT_EQ(viewer.localTable()->rowCount(), 2048);
    EXPECT_EQ(viewer.localTable()->item(0, 2)->text(), "2");
    EXPECT_EQ(viewer.localTable()->item(2047, 2)->text(), "2049");
    robots->robotDisconnectedEvent().fire(robots->connectRobot());
    EXPECT_TRUE(plugin->history().empty());
    EXPECT_EQ(viewer.localTable()->rowCount(), 2048);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
