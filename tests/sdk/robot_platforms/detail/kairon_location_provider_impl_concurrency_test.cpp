// The location provider while another thread completes its requests: the
// scripted client's deliveries (on its thread, twice, never) and the real TCP
// client against the fake robot.
#include "robot_platforms/detail/kairon_location_provider_impl.h"

#include "system/codec/byte_blob.h"
#include "core/line.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace vemo::robot_platforms::detail {
namespace {

namespace lp = features::location_provider;
using pilotdeck::test::compactJson;
using pilotdeck::test::FakeRobot;

// Both the provider's own time-out and the limit on waiting for the futures below. The slowest
// scripted reply takes 80 ms, so a passing run never waits this long.
constexpr std::chrono::milliseconds callTimeout{5000};

// 3 × 3 cells of 0.5 m at (2, 3): a free cell ringed by occupied ones.
Json::Value exploreMapReply()
{
    Json::Value json;
    json["type"] = 0;
    json["real_x"] = 2;
    json["real_y"] = 3;
    json["dimension_x"] = 3;
    json["dimension_y"] = 3;
    json["resolution"] = 0.5;
    // Cells are signed values carried as raw bytes, so -10 travels as 246; the cast is needed
    // because a braced list of uint8_t accepts no negative constant. Index 4 is the middle of the
    // grid.
    json["map_data"] = core::encodeByteBlob({40, 40, 40, 40, static_cast<uint8_t>(-10), 40, 40, 40, 40});
    json["timestamp"] = 9;
    return json;
}

TEST(KaironLocationProviderOverTcp, operational_map_is_the_explore_map_filtered_along_the_virtual_tracks)
{
    FakeRobot robot;
    robot.on("getmapdata", FakeRobot::reply(exploreMapReply()));
    // The configuration arrives as a JSON string holding JSON text, not as a nested object, so the
    // provider has to parse that text itself.
    robot.on("getrobotconfig",
             FakeRobot::reply(Json::Value(R"({"mapping":{"operational_map_filter_parameters":)"
                                          R"({"map_filter_expand_radius":0.3}}})")));
    Json::Value lines;
    // Both ends of the track are one point, the middle of the centre cell: 2 + 1.5 × 0.5 = 2.75
    // and 3 + 1.5 × 0.5 = 3.75. The free cell is thus inside the 0.3 m expand radius and its
    // neighbours, 0.5 m away, are outside.
    lines["lines"] = core::toJson(std::vector<core::Line>{{2.75f, 3.75f, 2.75f, 3.75f, 4}});
    robot.on("getlines", FakeRobot::reply(lines));
    KaironLocationProviderImpl provider(pilotdeck::test::connectedClient(robot), callTimeout);

    const lp::Map map = provider.getMap(lp::MapType::Bitmap, core::RectangleF(2, 3, 1.5f, 1.5f),
                                        lp::MapKind::Operational);

    ASSERT_EQ(map.getMapType(), lp::MapType::Bitmap);
    // Only index 4 differs from what the robot sent: -10 has become 40, the value of the ring.
    EXPECT_EQ(map.getMapData(), (std::vector<uint8_t>{40, 40, 40, 40, 40, 40, 40, 40, 40}));
    // The robot's map says 9. A filtered map carries 0 instead, so this also shows that the reply
    // was not simply handed through.
    EXPECT_EQ(map.getMapTimestamp(), 0u);
    const std::vector<Json::Value> requests = robot.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["command"].asString(), "getmapdata");
    // The caller's area goes out unchanged, but the kind is 0, the explore map, and not the
    // operational kind the caller named.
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
    // The counter is captured as a shared pointer so that every copy of the handler counts on the
    // same number.
    robot.on("getpose", [count](const Json::Value& request, pilotdeck::test::FakeRobotPeer& peer) {
        // Taken once into a local: the pose and the delay must both belong to this request, even
        // if another one raises the counter meanwhile.
        const int n = ++*count;
        Json::Value pose;
        pose["x"] = n;
        FakeRobot::replyAfter(std::chrono::milliseconds(n == 1 ? 80 : 0), pose)(request, peer);
    });
    auto provider = boost::make_shared<KaironLocationProviderImpl>(pilotdeck::test::connectedClient(robot),
                                                                   callTimeout);
    auto first = std::async(std::launch::async, [&] { return provider->getPose().x; });
    // Fixes the numbering: without this wait the second thread could reach the robot first and
    // receive x = 1.
    ASSERT_TRUE(robot.waitForRequests(1));
    auto second = std::async(std::launch::async, [&] { return provider->getPose().x; });
    // The second call is awaited first because its reply has no delay. Should an assertion leave
    // the test early, the futures of std::async still join their threads before the provider is
    // destroyed.
    ASSERT_EQ(second.wait_for(callTimeout), std::future_status::ready);
    ASSERT_EQ(first.wait_for(callTimeout), std::future_status::ready);
    // x is the number of the request, so swapped replies would show as 2 and 1.
    EXPECT_EQ(first.get(), 1);
    EXPECT_EQ(second.get(), 2);
}

using pilotdeck::test::ScriptedClient;
using Delivery = ScriptedClient::Delivery;

TEST(KaironLocationProviderDeliveries, each_delivery_ends_the_call_as_the_first_completion_says)
{
    auto client = boost::make_shared<ScriptedClient>();
    // Short because the unanswered request below has to wait the whole time-out.
    KaironLocationProviderImpl provider(client, std::chrono::milliseconds(50));
    const Json::Value pose = pilotdeck::test::parseJson(R"({"x":2})");
    // Setting the script again replaces the previous one for the same word. With the double
    // delivery, the second completion must neither fail nor alter the result.
    for (const Delivery delivery : {Delivery::Inline, Delivery::OtherThread, Delivery::Twice}) {
        client->on("getpose", ScriptedClient::reply(pose, delivery));
        EXPECT_EQ(provider.getPose().x, 2);
    }
    client->on("getlocation", ScriptedClient::fail(7, Delivery::OtherThread));
    EXPECT_THROW(provider.getLocation(), UnsupportedCommandException);

    // A robot that never answers: the time-out, and a late answer changes nothing.
    client->on("gethomepose", ScriptedClient::reply(pilotdeck::test::parseJson(R"({"optional":true,"x":5})"),
                                                    Delivery::Never));
    Pose home;
    // A value other than the 5 in the reply, so any write to the caller's pose would be seen.
    home.x = 1;
    EXPECT_THROW(provider.getHomePose(home), ConnectionTimeOutException);
    EXPECT_EQ(home.x, 1);
    client->deliverHeld();
    // The late completion has to be finished before the pose is read again, otherwise the check
    // could run ahead of it.
    ASSERT_TRUE(client->waitIdle());
    EXPECT_EQ(home.x, 1);
    // The provider stays usable after a time-out, and the late reply is not mistaken for the
    // answer to this new request.
    client->on("getpose", ScriptedClient::reply(pose, Delivery::OtherThread));
    EXPECT_EQ(provider.getPose().x, 2);
}

// A call blocks until its completion arrives. Made on the thread that delivers completions, it
// would wait for something only that thread can bring.
TEST(KaironLocationProviderDeliveries, a_call_on_the_completion_thread_is_refused_at_once)
{
    auto client = boost::make_shared<ScriptedClient>();
    // Were it not refused, the call would fail only after this.
    KaironLocationProviderImpl provider(client, std::chrono::milliseconds(2000));
    client->on("getpose", ScriptedClient::reply(pilotdeck::test::parseJson(R"({"x":2})"), Delivery::Never));
    client->on("getlocalizationquality", ScriptedClient::reply(Json::Value(3), Delivery::OtherThread));
    std::promise<std::string> outcome;
    // Asks the client directly, past the provider, just to get a handler running on the completion
    // thread.
    client->getLocalizationQuality([&](const boost::system::error_code&, int) {
        // Every path sets the promise once and lets no exception out into the client's thread; the
        // text tells the outcomes apart if the test fails.
        try {
            provider.getPose();
            outcome.set_value("returned");
        } catch (const std::logic_error&) {
            outcome.set_value("refused");
        } catch (const std::exception& error) {
            outcome.set_value(error.what());
        }
    });
    auto future = outcome.get_future();
    // Longer than the provider's 2 s, so even a call that was not refused would end and report its
    // message here.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(future.get(), "refused");
}

} // namespace
} // namespace vemo::robot_platforms::detail
