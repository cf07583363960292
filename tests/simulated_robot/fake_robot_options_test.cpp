/*
 * Checks how the fake robot's command line is parsed, on argument lists built in place, without
 * launching the executable. Good lists are read back field by field, and bad ones must raise
 * std::invalid_argument with the exact text given.
 */
#include "support/simulated_robot/fake_robot_options.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pilotdeck::test {
namespace {

TEST(FakeRobotOptions, reads_port_time_and_robot_count)
{
    const FakeRobotOptions options = parseFakeRobotOptions({"--robots", "3", "--port", "7000", "--seconds", "1.5"});
    EXPECT_EQ(options.port, 7000);
    EXPECT_EQ(options.robots, 3);
    ASSERT_TRUE(options.seconds);
    EXPECT_DOUBLE_EQ(*options.seconds, 1.5);
    // Without --seconds the optional stays empty, so no limit is told apart from a limit of some
    // length.
    EXPECT_FALSE(parseFakeRobotOptions({"--port", "7000"}).seconds);
    EXPECT_FALSE(options.healthError);
    EXPECT_TRUE(parseFakeRobotOptions({"--port", "7000", "--health-error"}).healthError);
}

TEST(FakeRobotOptions, refuses_what_it_cannot_serve_with_a_reason)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // Robots take consecutive ports: 65535 is valid for one robot, but a second would need 65536,
    // so port and count are also judged together.
    const Case cases[] = {
        {{}, "--port is needed"},
        {{"--port"}, "--port needs a value"},
        {{"--port", "80x"}, "--port needs a number, not \"80x\""},
        {{"--port", "0"}, "--port takes a whole number from 1 to 65535, not 0"},
        {{"--port", "7000", "--robots", "1.5"}, "--robots takes a whole number from 1 to 100, not 1.5"},
        {{"--port", "65535", "--robots", "2"}, "the ports of 2 robots from 65535 go past 65535"},
        {{"--port", "7000", "--seconds", "-1"}, "--seconds takes a time above 0 and at most 10000000, not -1"},
        {{"--port", "7000", "--host", "0.0.0.0"}, "unknown option \"--host\""},
    };
    for (const Case& c : cases) {
        try {
            parseFakeRobotOptions(c.arguments);
            ADD_FAILURE() << c.reason;
        } catch (const std::invalid_argument& e) {
            // STREQ compares the characters; EQ would compare two pointers.
            EXPECT_STREQ(e.what(), c.reason);
        }
    }
}

} // namespace
} // namespace pilotdeck::test
