/*
 * Checks how the fake lidar's command line is parsed, on argument lists built in place, without
 * launching the executable. Good lists are compared field by field, and bad ones by the exact text
 * of the std::invalid_argument they raise.
 */
#include "support/fake_lidar/fake_lidar_options.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pilotdeck::test {
namespace {

TEST(FakeLidarOptions, reads_the_links_the_model_and_the_time)
{
    // The options stand in mixed order, with --tcp after --udp, so the parse can't lean on
    // position.
    const FakeLidarOptions all =
        parseFakeLidarOptions({"--udp", "7001", "--model", "C1", "--tcp", "7000", "--seconds", "2.5"});
    EXPECT_EQ(all.tcpPort, 7000);
    // ASSERT leaves the test here, before the next line would dereference an empty optional.
    ASSERT_TRUE(all.udpPort);
    EXPECT_EQ(*all.udpPort, 7001);
    EXPECT_EQ(all.model, "C1");
    ASSERT_TRUE(all.seconds);
    EXPECT_DOUBLE_EQ(*all.seconds, 2.5);

    const FakeLidarOptions least = parseFakeLidarOptions({"--tcp", "7000"});
    EXPECT_FALSE(least.udpPort);
    EXPECT_FALSE(least.seconds);
    EXPECT_EQ(least.model, "B1");
    // Help is granted without --tcp, which a start otherwise needs.
    EXPECT_TRUE(parseFakeLidarOptions({"--help"}).help);
}

TEST(FakeLidarOptions, refuses_what_it_cannot_serve_with_a_reason)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    const Case cases[] = {
        {{}, "--tcp is needed"},
        {{"--udp", "7001"}, "--tcp is needed"},
        {{"--tcp"}, "--tcp needs a value"},
        {{"--tcp", "7000", "--udp", "x"}, "--udp needs a number, not \"x\""},
        {{"--tcp", "65536"}, "--tcp takes a whole number from 1 to 65535, not 65536"},
        {{"--tcp", "7000", "--model", "D7"}, "--model takes one of A1, A2, A3, B1, B2, C1, not \"D7\""},
        {{"--tcp", "7000", "--seconds", "0"}, "--seconds takes a time above 0 and at most 10000000, not 0"},
        {{"--tcp", "7000", "--host", "0.0.0.0"}, "unknown option \"--host\""},
    };
    for (const Case& c : cases) {
        try {
            parseFakeLidarOptions(c.arguments);
            // Reached when the parser accepts a bad list; it records the failure and the loop goes
            // on.
            ADD_FAILURE() << c.reason;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.reason);
        }
    }
}

} // namespace
} // namespace pilotdeck::test
