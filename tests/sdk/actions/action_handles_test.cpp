/*
 * Checks how action handles behave according to the implementation object they hold: whether they
 * count as valid, what converting them yields, and which exceptions come out. Each test builds its
 * own set of handles, one per kind, around implementations that share a single scripted client.
 * The client plays both sides: replies or failures are scripted on it before the call that needs
 * them, and its record of calls shows whether a handle sent anything. Comparing implementation
 * pointers tells a shared action from an empty result.
 */
#include "actions/move_action.h"
#include "actions/sweep_move_action.h"
#include "actions/velocity_control_move_action.h"
#include "robot_platforms/detail/kairon_empty_action_impl.h"
#include "robot_platforms/detail/kairon_move_action_impl.h"
#include "robot_platforms/detail/kairon_sweep_action_impl.h"
#include "robot_platforms/detail/kairon_velocity_control_move_action_impl.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace vemo::actions {
namespace {

using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
using robot_platforms::InvalidArgumentsException;
namespace rp = robot_platforms::detail;
namespace lp = features::location_provider;

// One handle of each kind, keyed by a short name that the tests use in their expectation tables
// and failure messages. The default handle under "none" holds no implementation, while "empty"
// holds a real object that stands for no action.
struct Actions {
    // Must stay declared before byKind: members are initialised in declaration order, and the
    // implementations below take this client as they are built.
    boost::shared_ptr<ScriptedClient> client = boost::make_shared<ScriptedClient>();
    std::map<std::string, MoveAction> byKind{
        {"none", MoveAction()},
        {"empty", MoveAction(boost::make_shared<rp::KaironEmptyActionImpl>(client))},
        {"move", MoveAction(boost::make_shared<rp::KaironMoveActionImpl>(client, 7, "MoveAction"))},
        {"sweep", MoveAction(boost::make_shared<rp::KaironSweepActionImpl>(client, 8, "SweepAction"))},
        {"velocity",
         MoveAction(boost::make_shared<rp::KaironVelocityControlMoveActionImpl>(client, 9, "VelocityControlAction"))},
    };
};

TEST(ActionHandles, check_action_valid_is_true_only_for_a_running_action)
{
    Actions actions;
    const std::map<std::string, bool> valid = {
        {"none", false}, {"empty", false}, {"move", true}, {"sweep", true}, {"velocity", true}};
    for (const auto& [kind, action] : actions.byKind) {
        // The member and the free function must agree, and isEmpty must be their exact opposite,
        // for each of the five kinds.
        EXPECT_EQ(action.checkActionValid(), valid.at(kind)) << kind;
        EXPECT_EQ(core::checkActionValid(action), valid.at(kind)) << kind;
        EXPECT_EQ(action.isEmpty(), !valid.at(kind)) << kind;
    }
    // Id 0 is no action, whatever object stands for it.
    EXPECT_FALSE(MoveAction(boost::make_shared<rp::KaironMoveActionImpl>(actions.client, 0, "")).checkActionValid());
    // Validity is judged from the handle alone: after all the checks above the client has still
    // recorded no call.
    EXPECT_TRUE(actions.client->calls().empty());
}

TEST(ActionHandles, conversions_share_an_action_of_their_kind_and_are_empty_otherwise)
{
    Actions actions;
    using Convert = std::function<core::Action(const core::Action&)>;
    // Each target type is paired with its conversion and a space-separated list of the source
    // kinds it accepts. MoveAction accepts every kind that has an implementation, the empty one
    // included; the other two accept just their own.
    const std::map<std::string, std::pair<Convert, std::string>> conversions = {
        {"MoveAction", {[](const core::Action& a) { return MoveAction::fromAction(a); }, "empty move sweep velocity"}},
        {"SweepMoveAction", {[](const core::Action& a) { return SweepMoveAction::fromAction(a); }, "sweep"}},
        {"VelocityControlMoveAction",
         {[](const core::Action& a) { return VelocityControlMoveAction::fromAction(a); }, "velocity"}},
    };
    for (const auto& [target, conversion] : conversions) {
        for (const auto& [kind, action] : actions.byKind) {
            const core::Action converted = conversion.first(action);
            // Padding both strings with spaces makes the search match whole words. For
            // SweepMoveAction, " sweep " is found in " sweep ", but " move " is not, so converting
            // a move action must give an empty handle.
            const bool shares = (" " + conversion.second + " ").find(" " + kind + " ") != std::string::npos;
            // Pointer equality proves that the converted handle refers to the same action and not
            // to a copy of it.
            EXPECT_EQ(converted.getImpl(), shares ? action.getImpl() : nullptr) << target << " from " << kind;
            if (!shares) {
                EXPECT_FALSE(converted.checkActionValid()) << target << " from " << kind;
            }
        }
    }
}

TEST(ActionHandles, a_converted_handle_reports_what_its_source_reports)
{
    Actions actions;
    // The status is scripted before either handle asks for it, so the source and the converted
    // handle both read code 3.
    actions.client->on("actionstatus", ScriptedClient::reply(parseJson(R"({"code":3})")));
    const MoveAction& source = actions.byKind.at("sweep");
    const SweepMoveAction sweep = SweepMoveAction::fromAction(source);
    EXPECT_EQ(sweep.getStatus(), source.getStatus());
    EXPECT_EQ(static_cast<int>(sweep.getStatus()), 3);
    // The id and name are those given to the sweep implementation in Actions, so they must survive
    // the conversion.
    EXPECT_EQ(sweep.getActionId(), 8u);
    EXPECT_EQ(sweep.getActionName(), "SweepAction");
    EXPECT_EQ(sweep.getAvailableMapTypes(), std::vector<lp::MapType>{lp::MapType::Bitmap});
}

TEST(ActionHandles, calls_without_an_action_of_the_handles_kind_throw_and_send_nothing)
{
    Actions actions;
    // The lambdas below capture these two pointers by reference, so both must live until the loop
    // has run the calls.
    const auto move = actions.byKind.at("move").getImpl();
    const auto sweep = actions.byKind.at("sweep").getImpl();
    const std::map<std::string, std::function<void()>> calls = {
        {"Action::getStatus", [] { core::Action().getStatus(); }},
        {"Action::getRealValue", [] { core::Action().getRealValue(); }},
        {"Action::cancel", [] { core::Action().cancel(); }},
        {"Action::waitUntilDone", [] { core::Action().waitUntilDone(); }},
        {"Action::getActionId", [] { core::Action().getActionId(); }},
        {"Action::getActionName", [] { core::Action().getActionName(); }},
        {"Action::getReason", [] { core::Action().getReason(); }},
        {"MoveAction::getRemainingPath", [] { MoveAction().getRemainingPath(); }},
        {"MoveAction::getRemainingMilestones", [] { MoveAction().getRemainingMilestones(); }},
        {"MoveAction::getRuntime", [] { MoveAction().getRuntime(); }},
        // Built straight from an implementation of another kind, not converted.
        {"SweepMoveAction::getStage", [&] { SweepMoveAction(move).getStage(); }},
        {"SweepMoveAction::pause", [&] { SweepMoveAction(move).pause(); }},
        {"SweepMoveAction::resume", [&] { SweepMoveAction(move).resume(); }},
        {"SweepMoveAction::getAvailableMapTypes", [&] { SweepMoveAction(move).getAvailableMapTypes(); }},
        {"SweepMoveAction::getMap", [&] { SweepMoveAction(move).getMap(lp::MapType::Bitmap, {}); }},
        {"SweepMoveAction::getKnownArea", [&] { SweepMoveAction(move).getKnownArea(lp::MapType::Bitmap); }},
        {"SweepMoveAction::getSweepTimeById", [&] { SweepMoveAction(move).getSweepTimeById(); }},
        {"SweepMoveAction::getSweepAreaById", [] { SweepMoveAction().getSweepAreaById(); }},
        {"VelocityControlMoveAction::setVelocity", [&] { VelocityControlMoveAction(sweep).setVelocity(1, 0, 0); }},
        {"VelocityControlMoveAction::setVelocity empty", [] { VelocityControlMoveAction().setVelocity(1, 0, 0); }},
    };
    for (const auto& [name, call] : calls) EXPECT_THROW(call(), InvalidArgumentsException) << name;
    // Every refusal has to come before a request is made, so a handle of the wrong kind leaves the
    // client untouched.
    EXPECT_TRUE(actions.client->calls().empty());
}

TEST(ActionHandles, an_implementations_exception_passes_through_unchanged)
{
    Actions actions;
    // Two different failure codes are used so that the test can tell exception types apart: 3
    // surfaces as a lost connection and 7 as an unsupported command. Neither may be turned into
    // the InvalidArgumentsException that handles throw for a wrong kind.
    actions.client->on("pauseaction", ScriptedClient::fail(3));
    actions.client->on("getruntime", ScriptedClient::fail(7));
    const SweepMoveAction sweep = SweepMoveAction::fromAction(actions.byKind.at("sweep"));
    EXPECT_THROW(sweep.pause(), robot_platforms::ConnectionLostException);
    EXPECT_THROW(sweep.getRuntime(), robot_platforms::UnsupportedCommandException);
}

} // namespace
} // namespace vemo::actions
