/*
 * Drives the motion, artifact and sweep facades over real feature implementations that share one
 * scripted client, and checks the word and arguments each call produces. A test scripts a word's
 * reply, calls the facade and then looks at the client's last recorded call, so the order of calls
 * matters. Besides the wording of requests, it covers what a facade does over no feature or one of
 * another kind, and that copies lead to the same feature. Errors scripted in the client must come
 * out of the facade as SDK exceptions.
 */
#include "robot_platforms/detail/kairon_artifact_provider_impl.h"
#include "robot_platforms/detail/kairon_motion_planner_impl.h"
#include "robot_platforms/detail/kairon_sweep_motion_planner_impl.h"
#include "robot_platforms/facades/artifact_provider.h"
#include "robot_platforms/facades/motion_planner.h"
#include "robot_platforms/facades/sweep_motion_planner.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace vemo::features {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
using robot_platforms::InvalidArgumentsException;
namespace rp = robot_platforms::detail;

// The client is declared first because the three features are built on it. As they share it, a
// call through any facade lands in the same record.
struct Features {
    boost::shared_ptr<ScriptedClient> client = boost::make_shared<ScriptedClient>();
    boost::shared_ptr<core::detail::FeatureImpl> motion = boost::make_shared<rp::KaironMotionPlannerImpl>(client);
    boost::shared_ptr<core::detail::FeatureImpl> artifacts = boost::make_shared<rp::KaironArtifactProviderImpl>(client);
    boost::shared_ptr<core::detail::FeatureImpl> sweep = boost::make_shared<rp::KaironSweepMotionPlannerImpl>(client);

    // Needs at least one recorded call. It sees only the newest, so the result must be kept before
    // the next facade call if two are compared.
    std::string lastArgs() const { return compactJson(client->calls().back().args); }
    std::string lastWord() const { return client->calls().back().word; }
};

TEST(FeatureFacades, move_to_with_an_appending_flag_sends_mode_0_and_that_flag_alone)
{
    Features f;
    f.client->on("moveto", ScriptedClient::reply(parseJson(R"({"id":7,"action_name":"","action_type":1})")));
    const MotionPlanner planner(f.motion);
    const core::Location point{1, 2, 0};
    // The reply's id 7 becomes the id of the returned action.
    EXPECT_EQ(planner.moveTo(point, false).getActionId(), 7u);
    // Without the flag the list is sent empty, not left out. The point goes out as x and y only;
    // its third coordinate is dropped.
    EXPECT_EQ(f.lastArgs(), compactJson(R"({"options":{"flags":[],"mode":0},"points":[[1.0,2.0]]})"));
    planner.moveTo(point, true);
    EXPECT_EQ(f.lastArgs(), compactJson(R"({"options":{"flags":["appending"],"mode":0},"points":[[1.0,2.0]]})"));
    // The overload for several points builds the same options, so only the points differ from the
    // call before.
    planner.moveTo(std::vector<core::Location>{point, point}, true);
    EXPECT_EQ(f.lastArgs(),
              compactJson(R"({"options":{"flags":["appending"],"mode":0},"points":[[1.0,2.0],[1.0,2.0]]})"));
}

TEST(FeatureFacades, a_private_config_reaches_the_robot_as_its_id_and_comes_back_as_the_motion_strategy)
{
    Features f;
    f.client->on("setprivateconfig", ScriptedClient::reply(Json::Value(true)));
    const MotionPlanner planner(f.motion);
    // Type and content are chosen so that they would be noticed if sent: of this config only the
    // id "careful" reaches the robot, next to a fixed type 2 and a null config.
    const system_resource::KaironPrivateConfig config{system_resource::PrivateConfigType(5), "careful",
                                                      parseJson(R"({"speed":1})")};
    EXPECT_TRUE(planner.setPrivateConfig(config));
    EXPECT_EQ(f.lastWord(), "setprivateconfig");
    EXPECT_EQ(f.lastArgs(), compactJson(R"({"config":null,"id":"careful","type":2})"));
    // Pairs of the id the robot reports and the id the caller gets: an empty one is replaced by
    // "default", another is passed through.
    for (const auto& [robotId, id] : {std::pair{"careful", "careful"}, std::pair{"", "default"}}) {
        // Type 3 and content 7 are decoys. The answer must carry the motion strategy type and a
        // null config whatever the robot says in those fields.
        f.client->on("getprivateconfig",
                     ScriptedClient::reply(parseJson(std::string(R"({"type":3,"id":")") + robotId + R"(","config":7})")));
        const system_resource::KaironPrivateConfig answer = planner.getPrivateConfig();
        // The request's argument is the bare number 2, the same type that setPrivateConfig sent.
        EXPECT_EQ(f.lastArgs(), "2");
        EXPECT_EQ(answer.type, system_resource::motionStrategyConfig);
        EXPECT_EQ(answer.id, id);
        EXPECT_TRUE(answer.config.isNull());
    }
}

TEST(FeatureFacades, wall_operations_are_the_line_operations_of_usage_virtual_wall)
{
    Features f;
    // The read needs an object with lines to decode, while the four changing words are answered
    // with true.
    for (const char* word : {"getwalls", "addwall", "addwalls", "clearwallbyid", "clearwalls"})
        f.client->on(word, ScriptedClient::reply(word == std::string("getwalls") ? parseJson(R"({"lines":""})")
                                                                                 : Json::Value(true)));
    const ArtifactProvider provider(f.artifacts);
    const core::Line line{0, 0, 1, 1, 3};
    // Wall call and line call alternate: an even index holds the wall operation, the next odd one
    // its line counterpart with the same input. A new entry must keep this pairing, since the loop
    // below steps by two.
    const std::vector<std::pair<std::function<void()>, std::string>> pairs = {
        {[&] { provider.getWalls(); }, "getwalls"},
        {[&] { provider.getLines(ArtifactProvider::ArtifactUsage::VirtualWall); }, "getwalls"},
        {[&] { EXPECT_TRUE(provider.addWall(line)); }, "addwall"},
        {[&] { provider.addLine(ArtifactProvider::ArtifactUsage::VirtualWall, line); }, "addwall"},
        {[&] { EXPECT_TRUE(provider.addWalls({line})); }, "addwalls"},
        {[&] { provider.addLines(ArtifactProvider::ArtifactUsage::VirtualWall, {line}); }, "addwalls"},
        {[&] { EXPECT_TRUE(provider.clearWallById(9)); }, "clearwallbyid"},
        {[&] { provider.removeLineById(ArtifactProvider::ArtifactUsage::VirtualWall, 9); }, "clearwallbyid"},
        {[&] { EXPECT_TRUE(provider.clearWalls()); }, "clearwalls"},
        {[&] { provider.clearLines(ArtifactProvider::ArtifactUsage::VirtualWall); }, "clearwalls"},
    };
    // Each wall call sends exactly what its line call sends.
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        pairs[i].first();
        // Copied now, because the line call two lines down becomes the last call.
        const std::string wallArgs = f.lastArgs();
        EXPECT_EQ(f.lastWord(), pairs[i].second);
        pairs[i + 1].first();
        EXPECT_EQ(f.lastWord(), pairs[i + 1].second);
        EXPECT_EQ(f.lastArgs(), wallArgs) << pairs[i].second;
    }
}

TEST(FeatureFacades, a_facade_without_a_feature_of_its_kind_throws_and_sends_nothing)
{
    Features f;
    // Two ways to have no usable feature: a default-constructed facade, and one built over a
    // feature of another kind. Construction itself is part of each call, so the test does not fix
    // whether it or the operation throws.
    const std::map<std::string, std::function<void()>> calls = {
        {"empty MotionPlanner", [] { MotionPlanner().getCurrentAction(); }},
        {"MotionPlanner over the artifact provider", [&] { MotionPlanner(f.artifacts).getElevatorIdList(); }},
        {"velocityControl over the sweep planner",
         [&] { MotionPlanner(f.sweep).velocityControl(motion_planner::VelocityControlFlag()); }},
        {"empty ArtifactProvider", [] { ArtifactProvider().getPois(); }},
        {"ArtifactProvider over the motion planner", [&] { ArtifactProvider(f.motion).clearWalls(); }},
        {"empty SweepMotionPlanner", [] { SweepMotionPlanner().getSweepArea(); }},
        {"SweepMotionPlanner over the motion planner", [&] { SweepMotionPlanner(f.motion).startSweep(); }},
    };
    for (const auto& [name, call] : calls) EXPECT_THROW(call(), InvalidArgumentsException) << name;
    // The features here are connected to the client, so an empty record shows that the check comes
    // before any request.
    EXPECT_TRUE(f.client->calls().empty());
}

TEST(FeatureFacades, copies_and_conversions_share_the_feature_and_errors_pass_unchanged)
{
    Features f;
    f.client->on("getsweeparea", ScriptedClient::reply(Json::Value(12.5)));
    const SweepMotionPlanner planner(f.sweep);
    // Goes through the general Feature type and back, as when a feature is picked from a list; the
    // kind is not lost on the way.
    const core::Feature listed = planner;
    const SweepMotionPlanner again(listed);
    // The very same object, not an equal copy, so what one handle does is seen through the other.
    EXPECT_EQ(again.getImpl(), f.sweep);
    EXPECT_EQ(again.getSweepArea(), 12.5f);
    // Error value 3 is turned into ConnectionLostException below the facade, which must let it
    // through as it is.
    f.client->on("getsweeparea", ScriptedClient::fail(3));
    EXPECT_THROW(planner.getSweepArea(), robot_platforms::ConnectionLostException);
}

} // namespace
} // namespace vemo::features
