#include "support/source_log_capture.h"

#include "support/default_log_capture.h"
#include "support/gate.h"
#include "system/util/log_appender.h"
#include "system/util/log_manager.h"
#include "system/util/logger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vemo::system::util {
namespace {

using pilotdeck::test::DefaultLogCapture;
using pilotdeck::test::Gate;
using pilotdeck::test::SourceLogCapture;
using Texts = std::vector<std::string>;

const std::string source = "pilotdeck.test.SourceLogCaptureTest";

// Holds the log worker at the first record it is given until released, so
// records logged meanwhile stay queued.
class HoldingAppender : public LogAppender {
public:
    HoldingAppender() : LogAppender(LOG_LEVEL_DEBUG) {}
    void append(const std::shared_ptr<const LogData>&) override
    {
        holding.open();
        released.wait();
    }

    Gate holding;
    Gate released;
};

TEST(SourceLogCapture, lines_an_earlier_test_left_queued_are_not_captured)
{
    const auto manager = LogManager::getDefault();
    const auto holder = std::make_shared<HoldingAppender>();
    {
        SourceLogCapture earlier(source);
        manager->addAppender(holder);
        Logger(source).info("holds the worker");
        ASSERT_TRUE(holder->holding.wait());
        Logger(source).debug("left queued");
    }
    // Released while the next capture waits for the queue to come through.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder->released.open();
    });
    SourceLogCapture later(source);
    releaser.join();
    EXPECT_EQ(later.texts(), (Texts{"end of test 1"}));
    manager->removeAppender(holder);
}

// A source capture holds a default capture: two can be alive in one test.
TEST(DefaultLogCapture, another_capture_alive_does_not_cut_the_wait_for_this_ones_lines)
{
    DefaultLogCapture first;
    DefaultLogCapture second;
    for (int i = 0; i < 50; ++i)
        Logger(source).info("line %d", i);
    EXPECT_EQ(first.textsFrom(source).size(), 50u);
    EXPECT_EQ(second.textsFrom(source).size(), 50u);
}

} // namespace
} // namespace vemo::system::util
