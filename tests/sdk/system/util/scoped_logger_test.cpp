/*
 * Checks that a ScopedLogger puts a begin and an end record around what is logged through it, at
 * info level and under a source name made of its two arguments joined by a dot.
 */
#include "system/util/scoped_logger.h"

#include "support/default_log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::system::util {
namespace {

TEST(ScopedLogger, writes_begin_and_end_at_info_around_the_scope)
{
    // Has to exist before the scope opens, or the first record would be missed.
    pilotdeck::test::DefaultLogCapture capture;
    {
        ScopedLogger scope("Controller", "connectAndInit_");
        scope.info("inside");
    }
    const auto records = capture.recordsFrom("Controller.connectAndInit_");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->stringOfLog, "Begin.");
    EXPECT_EQ(records[1]->stringOfLog, "inside");
    EXPECT_EQ(records[2]->stringOfLog, "End.");
    for (const auto& record : records)
        EXPECT_EQ(record->logLevel, LOG_LEVEL_INFO);
}

} // namespace
} // namespace vemo::system::util
