/*
 * Runs the statistics provider against a fake REST robot and checks how its blocking getters turn
 * one JSON reply into an integer or a real number. Results and exceptions are both reduced to text
 * by outcome, so one table can list numbers and errors side by side. The getters share a single
 * route and differ in the option they send and the type they return.
 */
#include "robot_platforms/detail/kairon_statistics_provider_impl.h"

#include "support/connected_client.h"
#include "support/fake_rest_robot.h"
#include "system/detail/exception_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::FakeRestRobot;

constexpr const char* statisticsTarget = "/api/core/statisticsprovider/getstatistics";

// The number, or the name or text of what was thrown.
template <typename T>
std::string outcome(const std::function<T()>& call)
{
    // The call runs inside the try block so that whatever it throws becomes the returned text.
    // Exceptions of the SDK give their name and those of JsonCpp their message; a type not caught
    // here leaves the function and fails the test.
    try {
        // A default stream prints six significant digits, which is why the real column has
        // "-2.14748e+09" for -2147483648.
        std::ostringstream out;
        out << call();
        return out.str();
    } catch (const system::detail::ExceptionBase& error) {
        return error.name();
    } catch (const Json::LogicError& error) {
        return error.what();
    }
}

TEST(KaironStatisticsProviderImpl, identifies_itself_and_starts_and_stops_without_a_request)
{
    FakeRestRobot robot;
    KaironStatisticsProviderImpl statistics(pilotdeck::test::connectedRestClient(robot));
    EXPECT_EQ(statistics.getId(), "vemo.features.statistics_provider");
    EXPECT_EQ(statistics.getDescription(), "Statistics provider provides robot statistics data");
    EXPECT_TRUE(statistics.start());
    EXPECT_TRUE(statistics.stop());
    EXPECT_EQ(robot.requestCount(), 0u);
}

// Each reply is read by all four operations, which send options 0 to 3.
TEST(KaironStatisticsProviderImpl, each_operation_sends_its_option_and_converts_the_reply_or_throws)
{
    // asInt and asReal hold a number or an error text. Integers are cut towards zero, so 3.9 gives
    // 3 and -3.9 gives -3. 3000000000 exceeds the largest int, 2147483647, and is an error for the
    // integer getters, yet the real ones return 3e+09.
    struct Case {
        int status;
        const char* reply;
        const char* asInt;
        const char* asReal;
    } const cases[] = {
        {200, "null", "0", "0"},
        {200, "true", "1", "1"},
        {200, "false", "0", "0"},
        {200, "3.9", "3", "3.9"},
        {200, "-3.9", "-3", "-3.9"},
        {200, "5", "5", "5"},
        {200, "-2147483648", "-2147483648", "-2.14748e+09"},
        {200, "3000000000", "LargestInt out of Int range", "3e+09"},
        {200, "18446744073709551615", "LargestUInt out of Int range", "1.84467e+19"},
        {200, "2147483648.5", "double out of Int range", "2.14748e+09"},
        {200, R"("12")", "Value is not convertible to Int.", "Value is not convertible to double."},
        {200, "[1]", "Value is not convertible to Int.", "Value is not convertible to double."},
        {200, R"({"v":1})", "Value is not convertible to Int.", "Value is not convertible to double."},
        // No data is an error, never a zero the caller could take for a statistic.
        {404, "", "HttpNotFoundException", "HttpNotFoundException"},
        {500, "", "HttpInternalServerErrorException", "HttpInternalServerErrorException"},
        {200, "not json", "ParseInvalidException", "ParseInvalidException"},
    };
    FakeRestRobot robot;
    KaironStatisticsProviderImpl statistics(pilotdeck::test::connectedRestClient(robot), std::chrono::seconds(5));
    std::size_t sent = 0;
    for (const Case& c : cases) {
        robot.on("POST", statisticsTarget, FakeRestRobot::reply(c.status, c.reply));
        // The order of these four calls is part of the test: the first sends option 0, the next
        // ones 1, 2 and 3, and the loop below matches requests to options by position.
        EXPECT_EQ(outcome<int32_t>([&] { return statistics.getStatisticsInt(); }), c.asInt) << c.reply;
        EXPECT_EQ(outcome<double>([&] { return statistics.getStatisticsReal(); }), c.asReal) << c.reply;
        EXPECT_EQ(outcome<double>([&] { return statistics.getStatisticsReal2(); }), c.asReal) << c.reply;
        EXPECT_EQ(outcome<int32_t>([&] { return statistics.getStatisticsInt2(); }), c.asInt) << c.reply;
        const std::vector<pilotdeck::test::FakeRestRequest> requests = robot.requests();
        // The request list keeps growing over the cases, so four more are due each time, even when
        // the getters throw. This has to be an ASSERT: with fewer requests the indexing below
        // would run past the end.
        ASSERT_EQ(requests.size(), sent + 4) << c.reply;
        for (int option = 0; option < 4; ++option)
            EXPECT_EQ(requests[sent + option].body, "{\"option\":" + std::to_string(option) + "}\n") << c.reply;
        sent += 4;
    }
}

} // namespace
} // namespace vemo::robot_platforms::detail
