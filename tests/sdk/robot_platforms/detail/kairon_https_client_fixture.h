// Shared by the REST client's tests: a client that can send test rows of any
// result type or body, connected to the fake REST robot, and the outcomes of its
// callbacks as "value|result" texts that any thread may record.
#pragma once

#include "features/location_provider/bitmap_map.h"
#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/detail/kairon_row_client_calls.h"
#include "robot_platforms/detail/objects/map_package.h"
#include "support/fake_rest_robot.h"
#include "support/outcome_recorder.h"
#include "system/util/https_transfer.h"
#include "system/serialization/buffer_stream_adaptor.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::detail::test {

using pilotdeck::test::FakeRestRequest;
using pilotdeck::test::FakeRestRobot;

// Test rows go out through the same sender as the operations' rows.
class ProbeClient : public KaironHttpsClient {
public:
    using KaironHttpsClient::KaironHttpsClient;
    using KaironRowClient::sendRow;
};

inline boost::shared_ptr<ProbeClient> connectedProbeClient(FakeRestRobot& robot,
                                                           const system::util::HttpsClientOptions& options = {})
{
    auto client = boost::make_shared<ProbeClient>(options);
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
    std::string text(std::size_t index, std::chrono::milliseconds deadline = std::chrono::seconds(5))
    {
        return waitFor(index + 1, deadline) ? all()[index].text : "none";
    }
};

// A 2 x 2 bitmap, origin (1.5, -2), resolution 0.05, cells 1 to 4.
inline features::location_provider::BitmapMap sampleBitmap()
{
    features::location_provider::BitmapMap bitmap;
    bitmap.setMapData(core::Vector2f(1.5f, -2.0f), Eigen::Vector2i(2, 2), 0.05f, {1, 2, 3, 4}, 0);
    return bitmap;
}

// The sample bitmap as kind 10 in the map package's binary form.
inline std::string bitmapPackage()
{
    namespace lp = features::location_provider;
    std::vector<uint8_t> bytes;
    system::serialization::BufferStreamAdaptor stream(bytes);
    EXPECT_TRUE(objects::MapPackage(sampleBitmap(), lp::MapType::Bitmap, lp::MapKind(10), false).serialize(stream));
    return std::string(bytes.begin(), bytes.end());
}

} // namespace vemo::robot_platforms::detail::test
