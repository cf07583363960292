/*
 * Checks which requests the move, sweep and velocity-control actions send and how the replies
 * become return values, and that the empty action answers without a client. A templated table
 * holds the queries shared by the client-backed kinds; the sweep and velocity tests append their
 * own rows before handing it to expectFeatureOperations with a scripted client. The text helpers
 * flatten statuses, paths and rectangles, so a row compares plain strings. Answers that need no
 * request are checked apart from the tables.
 */
#include "robot_platforms/detail/kairon_empty_action_impl.h"
#include "robot_platforms/detail/kairon_move_action_impl.h"
#include "robot_platforms/detail/kairon_sweep_action_impl.h"
#include "robot_platforms/detail/kairon_velocity_control_move_action_impl.h"
#include "support/feature_operation_cases.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::FeatureOperationCase;
using pilotdeck::test::ScriptedClient;
namespace lp = features::location_provider;
namespace mp = features::motion_planner;

// Prints the number rather than a name, so the expected text can be read straight off the scripted
// reply: code 4 gives "4".
std::string implText(core::ActionStatus status) { return std::to_string(static_cast<int32_t>(status)); }

// Writes points as "x,y;" inside brackets, so [[3,4],[5,6]] becomes "[3,4;5,6;]". The casts drop
// fractions, so paths that differ only after the decimal point look equal here.
std::string implText(const mp::Path& path)
{
    // A null handle gets its own text, so it cannot pass for a path without points, which prints
    // "[]".
    if (path.isNull()) return "null";
    std::string out = "[";
    for (const core::Location& point : path.getPoints())
        out += std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y)) + ";";
    return out + "]";
}

// Origin first, then size: x 1, y 2, width 3, height 4 gives "1,2 3x4". Fractions are dropped here
// too.
std::string implText(const core::RectangleF& area)
{
    return std::to_string(static_cast<int>(area.x)) + "," + std::to_string(static_cast<int>(area.y)) + " " +
           std::to_string(static_cast<int>(area.width)) + "x" + std::to_string(static_cast<int>(area.height));
}

// A row pairs a call, reduced to text, with the expected command word and args, the scripted reply
// and the expected text. It is a template because the lambdas take the concrete action type.
template <typename Action>
std::vector<FeatureOperationCase<Action>> commonCases(const std::string& id)
{
    // The id is pasted in as text without quotes, so "7" becomes the JSON number in {"id":7}.
    const std::string args = R"({"id":)" + id + "}";
    // Calls without a result use the comma operator to yield "done", which is reached only if the
    // call returned without throwing.
    return {
        {"getStatus", [](Action& a) { return implText(a.getStatus()); }, "actionstatus", args, R"({"code":4})", "4"},
        {"getStage", [](Action& a) { return a.getStage(); }, "actionstage", args, R"("Sweeping")", "Sweeping"},
        {"cancel", [](Action& a) { return a.cancel(), std::string("done"); }, "cancelaction", args, "{}", "done"},
        {"getReason", [](Action& a) { return a.getReason(); }, "getactionreason", args, R"("blocked")", "blocked"},
        {"getRemainingPath", [](Action& a) { return implText(a.getRemainingPath()); }, "getremainingpath", args,
         R"({"path_points":[[1,2]]})", "[1,2;]"},
        {"getRemainingMilestones", [](Action& a) { return implText(a.getRemainingMilestones()); },
         "getremainingmilestones", args, R"({"path_points":[[3,4],[5,6]]})", "[3,4;5,6;]"},
        {"getRuntime", [](Action& a) { return std::to_string(a.getRuntime()); }, "getruntime", args, "42", "42"},
    };
}

// Covers the answers an action gives from its own state. The move and sweep tests compare the
// client's call count around it to show that nothing was sent.
template <typename Action>
void expectLocalAnswers(Action& action, uint32_t id, const std::string& name)
{
    EXPECT_EQ(action.getRealValue(), 0.0);
    // Emptiness follows from the id alone: even a move or sweep action with id 0 counts as empty.
    EXPECT_EQ(action.isEmpty(), id == 0);
    EXPECT_EQ(action.getActionId(), id);
    EXPECT_EQ(action.getActionName(), name);
}

TEST(KaironMoveAction, each_query_is_one_request_by_id_and_the_rest_is_answered_locally)
{
    ScriptedClient client;
    for (uint32_t id : {7u, 0u}) {
        SCOPED_TRACE(id);
        // The client lives on the stack, so the shared pointer gets a deleter that does nothing;
        // the default one would delete a local variable.
        auto action = boost::make_shared<KaironMoveActionImpl>(
            boost::shared_ptr<KaironAsyncClient>(&client, [](auto*) {}), id, id == 0 ? "" : "MoveAction");
        // Id 0 is the empty action's id, yet a move action still asks the robot.
        pilotdeck::test::expectFeatureOperations(client, *action, commonCases<KaironMoveActionImpl>(std::to_string(id)));
        // Counted after the table has run, since its rows have already added calls; only the
        // difference across the local answers matters.
        const std::size_t sent = client.calls().size();
        expectLocalAnswers(*action, id, id == 0 ? "" : "MoveAction");
        EXPECT_EQ(client.calls().size(), sent);
    }
}

TEST(KaironSweepAction, forwards_the_common_queries_and_asks_for_the_sweep_map_by_id)
{
    ScriptedClient client;
    using S = KaironSweepActionImpl;
    for (uint32_t id : {9u, 0u}) {
        SCOPED_TRACE(id);
        const std::string idArgs = R"({"id":)" + std::to_string(id) + "}";
        S sweep(boost::shared_ptr<KaironAsyncClient>(&client, [](auto*) {}), id, "SweepAction");
        std::vector<FeatureOperationCase<S>> cases = commonCases<S>(std::to_string(id));
        // The two map rows expect no id in their args, unlike the rows above them: they send kind,
        // partially and type, and getMap adds the area.
        const std::vector<FeatureOperationCase<S>> own = {
            {"pause", [](S& s) { return s.pause(), std::string("done"); }, "pauseaction", idArgs, "{}", "done"},
            {"resume", [](S& s) { return s.resume(), std::string("done"); }, "resumeaction", idArgs, "{}", "done"},
            {"getSweepTimeById", [](S& s) { return std::to_string(s.getSweepTimeById()); }, "getsweeptimebyid", idArgs,
             "61", "61"},
            {"getSweepAreaById", [](S& s) { return std::to_string(s.getSweepAreaById()); }, "getsweepareabyid", idArgs,
             "2.5", "2.500000"},
            // Whatever type is asked for, the kind is the sweep map's.
            {"getKnownArea", [](S& s) { return implText(s.getKnownArea(lp::MapType::Points)); }, "getknownarea",
             R"({"kind":10,"partially":false,"type":1})", R"({"x":1,"y":2,"width":3,"height":4})", "1,2 3x4"},
            {"getMap", [](S& s) {
                 // Joins type and timestamp, so the reply's type 1 and timestamp 9 must both
                 // survive decoding to give "1@9".
                 const lp::Map map = s.getMap(lp::MapType::Points, core::RectangleF(0, 0, 2, 1));
                 return std::to_string(static_cast<int>(map.getMapType())) + "@" +
                        std::to_string(map.getMapTimestamp());
             },
             "getmapdata",
             R"({"area":{"height":1.0,"width":2.0,"x":0.0,"y":0.0},"kind":10,"partially":false,"type":1})",
             R"({"points":[],"timestamp":9,"type":1})", "1@9"},
        };
        cases.insert(cases.end(), own.begin(), own.end());
        pilotdeck::test::expectFeatureOperations(client, sweep, cases);
        const std::size_t sent = client.calls().size();
        expectLocalAnswers(sweep, id, "SweepAction");
        // Only Bitmap is listed, although the map rows above ask for Points and that type is
        // passed on as 1.
        EXPECT_EQ(sweep.getAvailableMapTypes(), std::vector<lp::MapType>{lp::MapType::Bitmap});
        EXPECT_EQ(client.calls().size(), sent);
    }
}

TEST(KaironVelocityControlMoveAction, sends_the_velocities_by_id_in_order)
{
    ScriptedClient client;
    using V = KaironVelocityControlMoveActionImpl;
    V velocity(boost::shared_ptr<KaironAsyncClient>(&client, [](auto*) {}), 12, "VelocityControlAction");
    std::vector<FeatureOperationCase<V>> cases = commonCases<V>("12");
    // Three different values make a swapped argument visible, and all are exact in binary floating
    // point, so the JSON shows no rounding.
    cases.push_back({"setVelocity", [](V& v) { return v.setVelocity(0.5f, -0.25f, 1.0f), std::string("done"); },
                     "setvelocity", R"({"id":12,"omega":1.0,"vx":0.5,"vy":-0.25})", "{}", "done"});
    pilotdeck::test::expectFeatureOperations(client, velocity, cases);
    expectLocalAnswers(velocity, 12, "VelocityControlAction");
}

TEST(KaironEmptyAction, answers_as_a_finished_action_without_any_client)
{
    // With a null client there is nothing to send through, so the answers below have to come from
    // the object itself.
    KaironEmptyActionImpl empty(nullptr);
    EXPECT_EQ(implText(empty.getStatus()), "2");
    EXPECT_EQ(empty.getStage(), "ActionComplete");
    EXPECT_NO_THROW(empty.cancel());
    EXPECT_EQ(implText(empty.waitUntilDone()), "2");
    // A limit of zero does not turn into a timeout, because the action already counts as finished.
    EXPECT_EQ(implText(empty.waitUntilDone(std::chrono::milliseconds(0))), "2");
    expectLocalAnswers(empty, 0, "");
    EXPECT_EQ(empty.getReason(), "");
    // New paths with no points, not null handles.
    EXPECT_EQ(implText(empty.getRemainingPath()), "[]");
    EXPECT_EQ(implText(empty.getRemainingMilestones()), "[]");
    EXPECT_EQ(empty.getRuntime(), 0);
}

} // namespace
} // namespace vemo::robot_platforms::detail
