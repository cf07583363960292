// The table form of the client's command tests: each row calls one operation,
// names the word and "args" the fake robot must receive, the scripted reply and
// the result's text. Test thread; callbacks come on the client's IO thread.
#pragma once

#include "core/pose.h"
#include "robot_platforms/detail/kairon_tcp_client.h"
#include "sdk/robot_platforms/detail/kairon_sample_values.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/future_within.h"
#include "support/json_text.h"

#include <boost/system/error_code.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {

// Summary of a typed result: the error and the result as text.
using Summary = std::function<void(const boost::system::error_code&, const std::string&)>;

struct CommandCase {
    const char* name;
    std::function<void(KaironTcpClient&, Summary)> call;
    const char* word;
    const char* args;
    const char* reply;
    const char* result;
};

// The rows of calls without a result and with a bool result; for either client.
template <typename Call>
auto acknowledged(Call call)
{
    return [call](auto& c, Summary s) { call(c, [s](auto& e) { s(e, "done"); }); };
}

template <typename Call>
auto flagged(Call call)
{
    return [call](auto& c, Summary s) { call(c, [s](auto& e, bool v) { s(e, text(v)); }); };
}

using pilotdeck::test::connectedClient;
using pilotdeck::test::getWithin;

// Runs the rows one after another over one connection: each must complete with
// no error and its result text, after sending exactly its word and "args".
inline void expectCommandCases(const std::vector<CommandCase>& cases)
{
    using pilotdeck::test::compactJson;
    using pilotdeck::test::FakeRobot;
    FakeRobot robot;
    auto client = connectedClient(robot);
    std::size_t sent = 0;
    for (const CommandCase& c : cases) {
        robot.on(c.word, FakeRobot::reply(pilotdeck::test::parseJson(c.reply)));
        std::promise<std::string> outcome;
        c.call(*client, [&](const boost::system::error_code& error, const std::string& result) {
            outcome.set_value(std::to_string(error.value()) + "|" + result);
        });
        EXPECT_EQ(getWithin(outcome.get_future(), c.name), std::string("0|") + c.result) << c.name;
        ASSERT_TRUE(robot.waitForRequests(++sent)) << c.name;
        const Json::Value request = robot.requests().back();
        EXPECT_EQ(request["command"].asString(), c.word) << c.name;
        EXPECT_EQ(compactJson(request["args"]), compactJson(c.args)) << c.name;
    }
}

} // namespace vemo::robot_platforms::detail
