// Shared by the REST client's tests: a client that can send test rows of any
// result type or body, connected to the fake REST robot, and the outcomes of its
// callbacks as "value|result" texts that any thread may record.
#pragma once

#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/detail/kairon_row_client_calls.h"
#include "support/fake_rest_robot.h"
#include "support/outcome_recorder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace vemo::robot_platforms::detail::test {

using pilotdeck::test::FakeRestRequest;
using pilotdeck::test::FakeRestRobot;

// Test rows go out through the same sender as the operations' rows.
class ProbeClient : public KaironHttpsClient {
public:
    using KaironRowClient::sendRow;
};

inline boost::shared_ptr<ProbeClient> connectedProbeClient(FakeRestRobot& robot)
{
    auto client = boost::make_shared<ProbeClient>();
    if (!client->connect(robot.baseAddress(), robot.port()))
        throw std::runtime_error("the fake REST robot's address is refused");
    return client;
}

struct RestOutcome {
    std::string text;  // "value|result"
    std::thread::id thread;
};

// Declared before the client: the client's end completes what still waits.
class RestOutcomes : public pilotdeck::test::OutcomeRecorder<RestOutcome> {
public:
    void add(const boost::system::error_code& error, const std::string& result)
    {
        OutcomeRecorder::add({std::to_string(error.value()) + "|" + result, std::this_thread::get_id()});
    }

    // The text of outcome `index`, or "none" when it did not come in time.
    std::string text(std::size_t index)
    {
        return waitFor(index + 1, std::chrono::seconds(5)) ? all()[index].text : "none";
    }
};

} // namespace vemo::robot_platforms::detail::test
