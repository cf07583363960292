/*
 * Checks how setThreadName treats names against the 15-byte limit. A helper sets the name on a
 * short-lived thread and reads it back from the system, while a log capture counts the warnings
 * that the call produced. Names that fit pass silently; longer ones are cut and logged once.
 */
#include "system/this_thread/thread_name.h"

#include "support/default_log_capture.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <thread>

namespace vemo::system::this_thread {
namespace {

std::string nameOnThread(const std::string& name)
{
    char result[64] = {};
    // A separate thread keeps the test runner's own name unchanged. The join comes before the
    // return, so the captured references stay valid and the result is complete.
    std::thread([&] {
        setThreadName(name);
        pthread_getname_np(pthread_self(), result, sizeof result);
    }).join();
    return result;
}

TEST(ThreadName, names_up_to_15_bytes_stay_and_longer_ones_are_cut_with_one_warning)
{
    struct Case {
        std::string name;
        std::string expected;
        bool warns;
    };
    // Sixteen bytes in eight characters: the cut at 15 counts bytes and splits the last character.
    const std::string twoByteChars = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";  // 8 x U+00E9
    const Case cases[] = {
        {"TcpClient", "TcpClient", false},
        {"fifteen_bytes_1", "fifteen_bytes_1", false},
        {"sixteen_bytes_12", "sixteen_bytes_1", true},
        {twoByteChars, twoByteChars.substr(0, 15), true},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps earlier warnings out of the count.
        pilotdeck::test::DefaultLogCapture capture;
        EXPECT_EQ(nameOnThread(c.name), c.expected) << c.name;
        const auto warnings = capture.recordsFrom("vemo.system.this_thread");
        // Must stop the test on a mismatch, since warnings[0] is read next.
        ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u) << c.name;
        if (c.warns) {
            EXPECT_EQ(warnings[0]->logLevel, util::LOG_LEVEL_WARN);
            EXPECT_EQ(warnings[0]->stringOfLog, "Setting thread name to " + c.name +
                                                    ", but exceed the length limit (15 bytes), trimming");
        }
    }
}

} // namespace
} // namespace vemo::system::this_thread
