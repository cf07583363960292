// The status thread polling eyeshot grids while the GUI thread runs frames:
// only the pending grid crosses, and every frame shows a whole grid.
#include "eyeshot_map_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

class EyeshotMapConcurrencyTest : public EyeshotMapFixture {};

TEST_F(EyeshotMapConcurrencyTest, frames_see_whole_grids_while_the_status_thread_publishes)
{
    ASSERT_TRUE(plugin->initialize(pluginHost));
    robots->robotConnectedEvent().fire(connectRobot());
    constexpr int polls = 40;
    std::atomic<bool> done{false};
    std::thread status([&] {
        for (int i = 0; i < polls; ++i) {
            // Two corners of one grid always carry the same value.
            const uint8_t cell = static_cast<uint8_t>(1u << (i % 6));
            queueMessages(7, {message(0, 0, 20, 20, cell), message(0, 0, 20, 20, cell)});
            poll(robots->controller()->diagnosisProxy());
        }
        done = true;
    });
    std::set<int> seen;
    while (!done) {
        frame();
        const int first = cellAt(0.05f, 0.05f);
        EXPECT_EQ(cellAt(1.95f, 1.95f), first);
        seen.insert(first);
    }
    status.join();
    frame();
    EXPECT_EQ(cellAt(0.05f, 0.05f), 1 << ((polls - 1) % 6));
    EXPECT_GE(seen.size(), 1u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
