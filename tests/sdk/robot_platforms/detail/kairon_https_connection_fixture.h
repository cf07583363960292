// Shared by the robot HTTP connection's tests: a completion recorder that any
// thread may fill, request builders, and a connection fixture against the fake
// REST robot.
#pragma once

#include "robot_platforms/detail/kairon_https_connection.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "support/fake_rest_robot.h"
#include "support/outcome_recorder.h"

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::detail::test {

using boost::system::error_code;
using pilotdeck::test::FakeRestReply;
using pilotdeck::test::FakeRestRequest;
using pilotdeck::test::FakeRestRobot;

using vemo::robot_platforms::kairon::kaironError;

// Holds copies of what a handler was given, so it can be read after the request and response are
// gone.
struct HttpsOutcome {
    error_code error;
    std::string method;
    std::string url;
    KaironHttpsResponse response;
    std::thread::id thread;

    std::string body() const { return std::string(response.body.begin(), response.body.end()); }
};

// Collects completions from whatever thread runs them.
class HttpsCompletions : public pilotdeck::test::OutcomeRecorder<HttpsOutcome> {
public:
    // The returned handler points back to this recorder, which must therefore outlive each request
    // it is passed to.
    KaironHttpsCompletionHandler handler()
    {
        return [this](const error_code& error, const KaironHttpsRequest& request,
                      const KaironHttpsResponse& response) {
            add({error, request.method, request.url, response, std::this_thread::get_id()});
        };
    }
};

// Sets only method, url, body and headers. Other settings, such as totalTimeout, keep the
// request's defaults until a test changes them.
inline boost::shared_ptr<KaironHttpsRequest> makeHttpsRequest(const std::string& method, const std::string& url,
                                                             const std::string& body = {},
                                                             std::map<std::string, std::string> headers = {})
{
    auto request = boost::make_shared<KaironHttpsRequest>(method, url);
    request->body.assign(body.begin(), body.end());
    request->headers = std::move(headers);
    return request;
}

class KaironHttpsConnectionTest : public ::testing::Test {
protected:
    // Stops the connection while `done` and `robot` still exist, because a late completion would
    // write to `done`.
    ~KaironHttpsConnectionTest() override
    {
        if (connection)
            connection->stop();
    }

    // Kept apart from construction so that a test can set the robot's replies, or read the first
    // request id, before anything runs.
    void start()
    {
        ASSERT_TRUE(connection->setServer("127.0.0.1", robot.port()));
        connection->start();
    }

    void send(boost::shared_ptr<KaironHttpsRequest> request, bool followRedirects = true)
    {
        connection->asyncRequest(std::move(request), done.handler(), followRedirects);
    }

    // One request, then its outcome (a default one when none arrived in time).
    HttpsOutcome exchange(boost::shared_ptr<KaironHttpsRequest> request, bool followRedirects = true)
    {
        // The new outcome gets the index `before`: with two recorded, it waits for three and
        // returns number 2. This holds only while no other request is open, whose completion could
        // take that place.
        const std::size_t before = done.count();
        send(std::move(request), followRedirects);
        if (!done.waitFor(before + 1)) {
            // The ASSERT macros need a function that returns void, so the failure is added by hand
            // and an empty outcome returned.
            ADD_FAILURE() << "no completion";
            return {};
        }
        return done.all()[before];
    }

    FakeRestRobot robot;
    HttpsCompletions done;
    boost::shared_ptr<KaironHttpsConnection> connection = makeKaironHttpsConnection();
};

} // namespace vemo::robot_platforms::detail::test
