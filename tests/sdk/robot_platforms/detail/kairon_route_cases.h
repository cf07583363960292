// The table form of the REST client's route tests: each row calls one
// operation, names the method, path and body the fake REST robot must receive,
// the body of its 200 reply and the result's text; and the table form of the
// calls the client refuses before sending. Test thread; callbacks come on the
// client's worker thread.
#pragma once

#include "sdk/robot_platforms/detail/kairon_command_cases.h"
#include "sdk/robot_platforms/detail/kairon_https_client_fixture.h"
#include "support/connected_client.h"
#include "support/json_text.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {

struct RouteCase {
    const char* name;
    std::function<void(KaironHttpsClient&, Summary)> call;
    const char* method;
    const char* path;  // below "/api/core/"
    const char* body;  // the JSON the robot receives; "" when no body is sent
    std::string reply;
    const char* result;
};

// Runs the rows one after another over one client: each must complete with no
// error and its result text, after sending exactly one request with its
// method, path and body.
inline void expectRouteCases(const std::vector<RouteCase>& cases)
{
    using pilotdeck::test::compactJson;
    using test::FakeRestRobot;
    FakeRestRobot robot;
    test::RestOutcomes outcomes;
    auto client = pilotdeck::test::connectedRestClient(robot);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const RouteCase& c = cases[i];
        const std::string target = std::string("/api/core/") + c.path;
        robot.on(c.method, target, FakeRestRobot::reply(200, c.reply));
        c.call(*client, [&](const boost::system::error_code& error, const std::string& result) {
            outcomes.add(error, result);
        });
        EXPECT_EQ(outcomes.text(i), std::string("0|") + c.result) << c.name;
        ASSERT_EQ(robot.requestCount(), i + 1) << c.name;
        const test::FakeRestRequest request = robot.requests().back();
        EXPECT_EQ(request.method, c.method) << c.name;
        EXPECT_EQ(request.target, target) << c.name;
        EXPECT_EQ(request.body, *c.body != '\0' ? compactJson(c.body) + "\n" : std::string()) << c.name;
    }
}

// What a refusing row's callback calls: counts callbacks that must not happen.
using RestCalled = std::function<void()>;

struct RestRefusalCase {
    const char* name;
    std::function<void(KaironHttpsClient&, RestCalled)> call;
    const char* what;  // the std::invalid_argument's text
};

// Every row must throw std::invalid_argument with its text; a request made
// after them all is then the only one the robot has received, and no row's
// callback has run.
inline void expectRefusedBeforeRequest(const std::vector<RestRefusalCase>& cases)
{
    test::FakeRestRobot robot;
    test::RestOutcomes outcomes;
    auto client = pilotdeck::test::connectedRestClient(robot);
    std::atomic<int> callbacks{0};
    for (const RestRefusalCase& c : cases) {
        try {
            c.call(*client, [&callbacks] { ++callbacks; });
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.what) << c.name;
        }
    }
    robot.on("GET", "/api/core/locationprovider/location", test::FakeRestRobot::reply(200, "{}"));
    client->getLocation([&](const boost::system::error_code& error, const Location&) { outcomes.add(error, "-"); });
    EXPECT_EQ(outcomes.text(0), "0|-");
    const std::vector<test::FakeRestRequest> requests = robot.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/core/locationprovider/location");
    EXPECT_EQ(callbacks.load(), 0);
}

} // namespace vemo::robot_platforms::detail
