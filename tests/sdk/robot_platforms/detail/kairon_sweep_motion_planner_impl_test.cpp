/*
 * Checks the sweep planner against a scripted client that answers a command word with a canned
 * reply. A table row calls one planner operation, states the command word and arguments it should
 * send, and compares the decoded result as text. Started sweeps come back as action handles, which
 * sweepActionText turns into that text, so one table can hold both plain numbers and actions. A
 * second test scripts an error instead of a reply and expects a typed exception.
 */
#include "robot_platforms/detail/kairon_sweep_motion_planner_impl.h"

#include "robot_platforms/detail/kairon_sweep_action_impl.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/feature_operation_cases.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::ScriptedClient;
using SweepPlanner = KaironSweepMotionPlannerImpl;

// "sweep <id> <name>", or "empty" for a handle over nothing.
std::string sweepActionText(const actions::SweepMoveAction& action)
{
    // The null check comes first, so the cast and the getters below run only on a handle that
    // holds an action.
    if (action.isNull()) return "empty";
    // The handle must hold the sweep implementation itself, not just some action with a fitting
    // id. EXPECT_NE does not stop the test, so the text is still returned.
    EXPECT_NE(dynamic_cast<KaironSweepActionImpl*>(action.getImpl().get()), nullptr);
    return "sweep " + std::to_string(action.getActionId()) + " " + action.getActionName();
}

features::SweepMotionOptions regions(boost::optional<float> spacing)
{
    features::SweepMotionOptions options;
    options.region_ids = {3, 5};
    options.spacing = spacing;
    return options;
}

TEST(KaironSweepMotionPlanner, reads_the_swept_area_and_returns_started_sweeps_as_sweep_actions)
{
    auto client = boost::make_shared<ScriptedClient>();
    SweepPlanner planner(client);
    // When the reply leaves the name empty, it comes from the type: type 10 gives
    // SweepRegionAction. A reply of type 1, or with id and type both 0, gives an empty handle
    // rather than an error.
    const std::vector<pilotdeck::test::FeatureOperationCase<SweepPlanner>> cases = {
        {"getSweepArea", [](SweepPlanner& p) { return std::to_string(p.getSweepArea()); }, "getsweeparea", "null", "17.25",
         "17.250000"},
        {"startSweep", [](SweepPlanner& p) { return sweepActionText(p.startSweep()); }, "startsweep", "null",
         R"({"id":11,"action_name":"SweepAction","action_type":5})", "sweep 11 SweepAction"},
        {"startSweep of a type alone", [](SweepPlanner& p) { return sweepActionText(p.startSweep()); }, "startsweep", "null",
         R"({"id":12,"action_name":"","action_type":10})", "sweep 12 SweepRegionAction"},
        {"startSweep that started a plain move is no sweep", [](SweepPlanner& p) { return sweepActionText(p.startSweep()); },
         "startsweep", "null", R"({"id":13,"action_name":"MoveAction","action_type":1})", "empty"},
        {"startSweep that started nothing", [](SweepPlanner& p) { return sweepActionText(p.startSweep()); }, "startsweep", "null",
         R"({"id":0,"action_name":"","action_type":0})", "empty"},
        {"startRegionSweep with a spacing", [](SweepPlanner& p) { return sweepActionText(p.startRegionSweep(regions(0.5f))); },
         "startregionsweep", R"({"options":{"region_ids":[3,5],"spacing":0.5}})",
         R"({"id":14,"action_name":"SweepRegionAction","action_type":10})", "sweep 14 SweepRegionAction"},
        {"startRegionSweep without one sends the ids alone",
         [](SweepPlanner& p) { return sweepActionText(p.startRegionSweep(regions(boost::none))); }, "startregionsweep",
         R"({"options":{"region_ids":[3,5]}})", R"({"id":15,"action_name":"SweepRegionAction","action_type":10})",
         "sweep 15 SweepRegionAction"},
    };
    pilotdeck::test::expectFeatureOperations(*client, planner, cases);
    EXPECT_EQ(planner.getId(), "vemo.features.sweep_motion_planner");
    EXPECT_EQ(planner.getDescription(), "Sweep Motion Planner plan motion of vacuum robots");
    EXPECT_TRUE(planner.start());
    EXPECT_TRUE(planner.stop());
}

TEST(KaironSweepMotionPlanner, a_refused_start_leaves_as_its_sdk_exception)
{
    auto client = boost::make_shared<ScriptedClient>();
    // Error value 7 is scripted in place of a reply; the planner must turn it into
    // UnsupportedCommandException.
    client->on("startsweep", ScriptedClient::fail(7));
    SweepPlanner planner(client);
    EXPECT_THROW(planner.startSweep(), UnsupportedCommandException);
}

} // namespace
} // namespace vemo::robot_platforms::detail
