// The location provider over the real TCP client against the fake robot: the
// caller's thread waits while the client's IO thread completes.
#include "features/location_provider/kairon_location_provider_impl.h"

#include "core/byte_blob.h"
#include "core/line.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/json_text.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <future>
#include <thread>

namespace vemo::robot_platforms::detail {
namespace {

namespace lp = features::location_provider;
using pilotdeck::test::compactJson;
using pilotdeck::test::FakeRobot;

// Limits both the provider's calls and the waits on futures below, so a lost reply fails the test
// instead of hanging it.
constexpr std::chrono::milliseconds callTimeout{5000};

// 3 × 3 cells of 0.5 m at (2, 3): a free cell ringed by occupied ones.
Json::Value exploreMapJson()
{
    Json::Value json;
    json["type"] = 0;
    json["real_x"] = 2;
    json["real_y"] = 3;
    json["dimension_x"] = 3;
    json["dimension_y"] = 3;
    json["resolution"] = 0.5;
    // Row by row, so the fifth value is the centre cell. As an unsigned byte, -10 is stored as
    // 246.
    json["map_data"] = core::encodeByteBlob({40, 40, 40, 40, static_cast<uint8_t>(-10), 40, 40, 40, 40});
    json["timestamp"] = 9;
    return json;
}

TEST(KaironLocationProviderOverTcp, operational_map_is_the_explore_map_filtered_along_the_virtual_tracks)
{
    FakeRobot robot;
    robot.on("getmapdata", FakeRobot::reply(exploreMapJson()));
    // The configuration arrives as a JSON string that itself contains JSON text, not as a nested
    // object, so the provider has to parse it a second time.
    robot.on("getrobotconfig",
             FakeRobot::reply(Json::Value(R"({"mapping":{"operational_map_filter_parameters":)"
                                          R"({"map_filter_expand_radius":0.3}}})")));
    Json::Value lines;
    // A track whose two ends coincide at the centre of the middle cell: 2 + 1.5 * 0.5 = 2.75 and 3
    // + 1.5 * 0.5 = 3.75. The 0.3 radius doesn't reach the neighbouring cell centres, 0.5 away.
    lines["lines"] = core::toJson(std::vector<core::Line>{{2.75f, 3.75f, 2.75f, 3.75f, 4}});
    robot.on("getlines", FakeRobot::reply(lines));
    KaironLocationProviderImpl provider(pilotdeck::test::connectedClient(robot), callTimeout);

    const lp::Map map = provider.getMap(lp::MapType::Bitmap, core::RectangleF(2, 3, 1.5f, 1.5f),
                                        lp::MapKind::Operational);

    ASSERT_EQ(map.getMapType(), lp::MapType::Bitmap);
    // Only the centre differs from the robot's map: its 246 has become 40.
    EXPECT_EQ(map.getMapData(), (std::vector<uint8_t>{40, 40, 40, 40, 40, 40, 40, 40, 40}));
    // The robot's timestamp of 9 is not carried over to the filtered map.
    EXPECT_EQ(map.getMapTimestamp(), 0u);
    const std::vector<Json::Value> requests = robot.requests();
    // Pins the sequence of requests: map, filter settings, then tracks. The first asks for kind 0
    // although the caller wanted the operational map, because the filtering happens in the
    // provider and not on the robot.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["command"].asString(), "getmapdata");
    EXPECT_EQ(compactJson(requests[0]["args"]),
              compactJson(R"({"area":{"height":1.5,"width":1.5,"x":2.0,"y":3.0},"kind":0,"partially":false,"type":0})"));
    EXPECT_EQ(requests[1]["command"].asString(), "getrobotconfig");
    EXPECT_EQ(requests[2]["command"].asString(), "getlines");
    EXPECT_EQ(compactJson(requests[2]["args"]), compactJson(R"({"usage":"virtual_track"})"));
}

TEST(KaironLocationProviderOverTcp, callers_on_two_threads_each_get_the_answer_to_their_own_request)
{
    FakeRobot robot;
    // The first request is answered after the second, so replies cross.
    auto count = std::make_shared<std::atomic<int>>(0);
    robot.on("getpose", [count](const Json::Value& request, pilotdeck::test::FakeRobotPeer& peer) {
        const int n = ++*count;
        Json::Value pose;
        pose["x"] = n;
        // Request 1 is answered after 80 ms and request 2 at once. Each pose carries its request's
        // number in x, so an answer handed to the wrong caller would show.
        FakeRobot::replyAfter(std::chrono::milliseconds(n == 1 ? 80 : 0), pose)(request, peer);
    });
    auto provider = boost::make_shared<KaironLocationProviderImpl>(pilotdeck::test::connectedClient(robot),
                                                                   callTimeout);
    auto first = std::async(std::launch::async, [&] { return provider->getPose().x; });
    // The second call starts only after the robot has the first request; otherwise either thread
    // could become number 1 and the expected values could swap.
    ASSERT_TRUE(robot.waitForRequests(1));
    auto second = std::async(std::launch::async, [&] { return provider->getPose().x; });
    // get() would block without a limit, so both futures are first confirmed ready within the
    // timeout.
    ASSERT_EQ(second.wait_for(callTimeout), std::future_status::ready);
    ASSERT_EQ(first.wait_for(callTimeout), std::future_status::ready);
    EXPECT_EQ(first.get(), 1);
    EXPECT_EQ(second.get(), 2);
}

} // namespace
} // namespace vemo::robot_platforms::detail
