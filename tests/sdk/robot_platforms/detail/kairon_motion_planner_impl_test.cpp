/*
 * Checks which command and JSON arguments the planner sends for its operations and what it makes
 * of the replies, with a scripted client standing in for the robot connection. Most operations are
 * rows of one table, which a shared helper runs against a single planner. The text overloads
 * flatten actions, paths and word lists to strings, so rows with different result types fit the
 * same table. The separate tests cover what a row cannot show: how a reply selects the kind of
 * action, which calls a handle refuses, how long an action stays usable, how overloads dispatch,
 * and how failures surface.
 */
#include "robot_platforms/detail/kairon_motion_planner_impl.h"

#include "robot_platforms/detail/kairon_empty_action_impl.h"
#include "robot_platforms/detail/kairon_move_action_impl.h"
#include "robot_platforms/detail/kairon_sweep_action_impl.h"
#include "robot_platforms/detail/kairon_velocity_control_move_action_impl.h"
#include "robot_platforms/sdk_exceptions.h"
#include "sdk/robot_platforms/detail/kairon_sample_values.h"
#include "support/feature_operation_cases.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Its own namespace: the test files beside it have texts of the same name.
namespace vemo::robot_platforms::detail::motion_planner_impl_test {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
using core::Location;
using core::Pose;
namespace mp = features::motion_planner;
using Planner = KaironMotionPlannerImpl;
// The shared texts of the sample values, beside this file's own.
using detail::text;


// An action handle as "kind id name".
std::string text(const actions::MoveAction& action)
{
    core::detail::ActionImpl* impl = action.getImpl().get();
    const char* kind = "none";
    // The plain move kind is tested after sweep and velocity, so an implementation that is also a
    // KaironMoveActionImpl still gets its narrower name. Moving that test to the front could hide
    // the other two.
    if (dynamic_cast<KaironSweepActionImpl*>(impl) != nullptr)
        kind = "sweep";
    else if (dynamic_cast<KaironVelocityControlMoveActionImpl*>(impl) != nullptr)
        kind = "velocity";
    else if (dynamic_cast<KaironMoveActionImpl*>(impl) != nullptr)
        kind = "move";
    else if (dynamic_cast<KaironEmptyActionImpl*>(impl) != nullptr)
        kind = "empty";
    // Returns before the getters are called, because they throw on a default-constructed handle.
    // An empty action does have an implementation and comes out as "empty 0 ", with a trailing
    // space since its name is empty.
    if (impl == nullptr)
        return kind;
    return std::string(kind) + " " + std::to_string(action.getActionId()) + " " + action.getActionName();
}

// Only x and y are written, and std::to_string gives six decimals, so the point (1, 2) becomes
// "1.000000,2.000000;".
std::string text(const mp::Path& path)
{
    std::string out;
    for (const Location& point : path.getPoints()) out += std::to_string(point.x) + "," + std::to_string(point.y) + ";";
    return out;
}

// The separator follows each word, including the last: {"fast", "careful"} gives "fast;careful;"
// and an empty list gives an empty string.
std::string text(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& word : words) out += word + ";";
    return out;
}

// The name is left empty on purpose for the rows below: they expect "move 7 MoveAction", so the
// planner has to derive the name from action_type 1.
constexpr const char* plannerMoveReply = R"({"id":7,"action_name":"","action_type":1})";

// Gives values that differ from the defaults, so a row shows that the caller's options reach the
// request. The first constructor argument appears as "mode":1, and speed_ratio is sent only
// because it is set here; rows with default options have no such key.
mp::MoveOptions sampleMoveOptions()
{
    mp::MoveOptions options(1, 0);
    options.speed_ratio = 0.5;
    return options;
}

using PlannerCase = pilotdeck::test::FeatureOperationCase<Planner>;

// A row holds its title, the call, the expected command word, the expected arguments as JSON, the
// scripted reply and the expected result text. Arguments of "null" mean that the command carries
// no data.
const std::vector<PlannerCase>& plannerCases()
{
    static const std::vector<PlannerCase> cases = {
        {"goHome sends its options with the go-home word", [](Planner& p) {
             // The call sets only the first two keys. The "flag":"dock" in the expected request
             // comes from the default of GoHomeOptions.
             return text(p.goHome(mp::GoHomeOptions(true, 3)));
         }, "backhome",
         R"({"back_to_landing":true,"charging_retry_count":3,"flag":"dock"})", plannerMoveReply, "move 7 MoveAction"},
        {"moveTo one location rounds it to the centimetre", [](Planner& p) {
             // 1.234 becomes 1.23 and -2.005 becomes -2.0, not -2.01. The third coordinate, 9, is
             // not sent.
             return text(p.moveTo(Location{1.234, -2.005, 9}, sampleMoveOptions()));
         }, "moveto",
         R"({"options":{"flags":[],"mode":1,"speed_ratio":0.5},"points":[[1.23,-2.0]]})",
         plannerMoveReply, "move 7 MoveAction"},
        {"moveTo a list", [](Planner& p) {
             // The points go out as [x,y] pairs, with 3.456 rounded to 3.46. An empty list, as in
             // the next row, is sent as null and not as an empty array.
             return text(p.moveTo(std::vector<Location>{{1, 2, 0}, {3.456, 4, 0}}, sampleMoveOptions()));
         }, "moveto",
         R"({"options":{"flags":[],"mode":1,"speed_ratio":0.5},"points":[[1.0,2.0],[3.46,4.0]]})",
         plannerMoveReply, "move 7 MoveAction"},
        {"moveTo nothing is sent as it is", [](Planner& p) { return text(p.moveTo(std::vector<Location>{}, {})); },
         "moveto", R"({"options":{"flags":[],"mode":0},"points":null})", plannerMoveReply, "move 7 MoveAction"},
        {"moveBy an angle", [](Planner& p) { return text(p.moveBy(1.5f, sampleMoveOptions())); }, "moveby",
         R"({"options":{"flags":[],"mode":1,"speed_ratio":0.5},"theta":1.5})", plannerMoveReply,
         "move 7 MoveAction"},
        {"moveBy a direction", [](Planner& p) {
             // A direction travels as its number, here 3, under "direction", while the angle
             // overload above uses "theta" with the same command word.
             return text(p.moveBy(core::Direction(core::Direction::TurnLeft), sampleMoveOptions()));
         }, "moveby",
         R"({"direction":3,"options":{"flags":[],"mode":1,"speed_ratio":0.5}})", plannerMoveReply, "move 7 MoveAction"},
        {"moveBy a direction with default options", [](Planner& p) {
             // Leaving out the options sends the default ones, mode 0 with no flags; the "options"
             // key itself is still present.
             return text(p.moveBy(core::Direction(core::Direction::Backward)));
         }, "moveby", R"({"direction":1,"options":{"flags":[],"mode":0}})", plannerMoveReply, "move 7 MoveAction"},
        {"rotateTo", [](Planner& p) {
             mp::RotateActionOptions options;
             // An optional value: the key is in the request only when it is set, so the next row,
             // with default options, has no timeout_in_ms. The two boolean options are sent in
             // both rows.
             options.timeout_in_ms = 500;
             options.wait_after_can_rotate = true;
             return text(p.rotateTo(core::Rotation{0.5f, 0, 0}, options));
         }, "rotateto",
         R"({"angle":0.5,"options":{"if_rotate_circumcircle_collide":false,"timeout_in_ms":500,)"
         R"("wait_after_can_rotate":true}})", plannerMoveReply, "move 7 MoveAction"},
        {"rotateTo with default options", [](Planner& p) { return text(p.rotateTo(core::Rotation{0.5f, 0, 0})); },
         "rotateto",
         R"({"angle":0.5,"options":{"if_rotate_circumcircle_collide":false,"wait_after_can_rotate":false}})",
         plannerMoveReply, "move 7 MoveAction"},
        {"rotate with default options", [](Planner& p) { return text(p.rotate(core::Rotation{-1, 0, 0})); }, "rotate",
         R"({"angle":-1.0,"options":{"if_rotate_circumcircle_collide":false,"wait_after_can_rotate":false}})",
         plannerMoveReply, "move 7 MoveAction"},
        {"recoverLocalization", [](Planner& p) {
             // The rectangle's arguments are x, y, width and height in that order, so (1, 2, 3, 4)
             // must give width 3 and height 4. The reply has an empty name, and type 8 supplies
             // RecoverLocalizationAction.
             mp::RecoverLocalizationOptions options;
             options.max_recover_time = 9;
             return text(p.recoverLocalization(core::RectangleF(1, 2, 3, 4), options));
         }, "recoverlocalization",
         R"({"area":{"height":4.0,"width":3.0,"x":1.0,"y":2.0},"options":{"max_recover_time":9}})",
         R"({"id":8,"action_name":"","action_type":8})",
         "move 8 RecoverLocalizationAction"},
        {"recoverLocalizationByDock", [](Planner& p) { return text(p.recoverLocalizationByDock()); },
         "recoverlocalizationbydock", "null", R"({"id":9,"action_type":11})", "move 9 RecoverLocalizationActionByDock"},
        {"velocityControl", [](Planner& p) {
             // The argument is a bare JSON string with the flag's name, not an object. Type 12 in
             // the reply yields the velocity kind of action.
             return text(p.velocityControl(mp::VelocityControlFlag::not_monitored));
         }, "velocitycontrol", R"("not_monitored")",
         R"({"id":4,"action_name":"","action_type":12})", "velocity 4 VelocityControlAction"},
        {"getCurrentAction", [](Planner& p) { return text(p.getCurrentAction()); }, "getcurrentaction", "null",
         R"({"id":5,"action_name":"SweepAction","action_type":1})", "sweep 5 SweepAction"},
        {"searchPath", [](Planner& p) { return text(p.searchPath(Location{1, 2, 0}, -1)); }, "searchpath",
         R"({"target":{"x":1.0,"y":2.0,"z":0.0},"timeout":-1})",
         R"({"path_points":[[1,2],[3,4]]})", "1.000000,2.000000;3.000000,4.000000;"},
        {"searchPathByRemote", [](Planner& p) {
             // The braces pass default remote options, which are still sent in full: an empty map,
             // zero poses and map_is_update false.
             const auto result = p.searchPathByRemote(Location{1, 2, 0}, Location{3, 4, 0}, {});
             // The result type arrives as a word and is compared as its enum number, so success
             // with the point (5, 6) reads "1:5.000000,6.000000;".
             return std::to_string(static_cast<int>(result.result_type)) + ":" + text(result.path);
         }, "searchpathbyremote",
         R"({"begin":{"x":1.0,"y":2.0,"z":0.0},"end":{"x":3.0,"y":4.0,"z":0.0},"eyeshot_map":{"dimension_x":0,)"
         R"("dimension_y":0,"map_data":"","real_x":0.0,"real_y":0.0,"resolution":0.0,"timestamp":0},)"
         R"("eyeshot_map_pose":{"pitch":0.0,"roll":0.0,"x":0.0,"y":0.0,"yaw":0.0,"z":0.0},"map_is_update":false,)"
         R"("robot_pose":{"pitch":0.0,"roll":0.0,"x":0.0,"y":0.0,"yaw":0.0,"z":0.0}})",
         R"({"path_points":[[5,6]],"result_type":"RemotePathFinderResultTypeSuccess"})",
         "1:5.000000,6.000000;"},
        {"cancelRemotePathFinder", [](Planner& p) { return text(p.cancelRemotePathFinder()); }, "cancelremotepathfinder",
         "null", "true", "true"},
        {"enumSupportedMotionStrategies", [](Planner& p) { return text(p.enumSupportedMotionStrategies()); },
         "enumsupportedmotionstrategies", "null", R"(["fast","careful"])", "fast;careful;"},
        {"setPrivateConfig sends the motion strategy", [](Planner& p) { return text(p.setPrivateConfig("careful")); },
         "setprivateconfig", R"({"config":null,"id":"careful","type":2})", "true", "true"},
        {"setPrivateConfig of nothing sends an empty id", [](Planner& p) { return text(p.setPrivateConfig("")); },
         "setprivateconfig", R"({"config":null,"id":"","type":2})", "false", "false"},
        {"getPrivateConfig", [](Planner& p) { return p.getPrivateConfig(); }, "getprivateconfig", "2",
         R"({"type":2,"id":"careful","config":{"a":1}})", "careful"},
        {"getPrivateConfig of no strategy is the default one", [](Planner& p) { return p.getPrivateConfig(); },
         "getprivateconfig", "2", R"({"type":2,"id":""})", "default"},
        {"getElevatorIdList", [](Planner& p) { return text(p.getElevatorIdList()); }, "getelevatoridlist", "null",
         R"(["e1","e2"])", "e1;e2;"},
        {"getElevatorSchedulingPoses", [](Planner& p) {
             // Only the number of poses is compared. The door is sent by its enum name, and the
             // poses in the reply give nothing but x, so missing fields must be tolerated.
             return std::to_string(p.getElevatorSchedulingPoses("e1", mp::ElevatorDoor::rear_door).size());
         }, "getelevatorschedulingposes", R"({"doorflag":"rear_door","elevatorID":"e1"})", R"([{"x":1},{"x":2}])", "2"},
        {"getPoseRelationToElevator", [](Planner& p) {
             // Both directions use words for enums here: the flag is sent by name, and the reply
             // "in_elevator" has to be read back as the value 1.
             return std::to_string(static_cast<int>(
                 p.getPoseRelationToElevator("e1", mp::PoseToElevatorCalcFlag::calc_pose_relation_with_block)));
         }, "getposerelationtoelevator",
         R"({"elevatorID":"e1","relationCalcFlag":"calc_pose_relation_with_block"})", R"("in_elevator")", "1"},
        {"enterElevator", [](Planner& p) {
             // Only the timeout and the door are changed. The stopping yaw in the expected request
             // is the default, and the next row shows that an unset timeout is left out.
             mp::EnterElevatorActionOptions options;
             options.timeout_in_ms = 100;
             options.elevator_door_flag = mp::ElevatorDoor::rear_door;
             return text(p.enterElevator("e1", options));
         }, "enterelevator",
         R"({"elevatorID":"e1","options":{"elevator_door_flag":"rear_door",)"
         R"("elevator_stopping_yaw":"face_to_front_door","flags":[],"timeout_in_ms":100}})",
         R"({"id":3,"action_type":14})", "move 3 EnterElevatorAction"},
        {"enterElevator with default options", [](Planner& p) { return text(p.enterElevator("e1")); }, "enterelevator",
         R"({"elevatorID":"e1","options":{"elevator_door_flag":"front_door",)"
         R"("elevator_stopping_yaw":"face_to_front_door","flags":[]}})",
         R"({"id":3,"action_type":14})", "move 3 EnterElevatorAction"},
        {"leaveElevator with default options", [](Planner& p) { return text(p.leaveElevator("e1", Location{1, 2, 0})); },
         "leaveelevator",
         R"({"elevatorID":"e1","options":{"elevator_door_flag":"front_door","if_need_reach_milestone":true,)"
         R"("move_options":{"flags":[],"mode":0}},"target":{"x":1.0,"y":2.0,"z":0.0}})",
         R"({"id":3,"action_type":15})", "move 3 LeaveElevatorAction"},
        {"moveToTag", [](Planner& p) {
             core::VisualTagPose tag;
             tag.tagIds = {5};
             // The target is an optional argument. When given, its fields travel with an extra
             // "optional":true marker; with boost::none, as in the next row, the whole
             // targetPoseToTag key is absent.
             Pose target;
             target.x = 0.5;
             return text(p.moveToTag(tag, target));
         }, "movetotag",
         R"({"tagPose":{"pose":{"pitch":0.0,"roll":0.0,"x":0.0,"y":0.0,"yaw":0.0,"z":0.0},"tagIds":[5]},)"
         R"("targetPoseToTag":{"optional":true,"pitch":0.0,"roll":0.0,"x":0.5,"y":0.0,"yaw":0.0,"z":0.0}})",
         plannerMoveReply, "move 7 MoveAction"},
        {"moveToTag without a target pose", [](Planner& p) { return text(p.moveToTag({}, boost::none)); }, "movetotag",
         R"({"tagPose":{"pose":{"pitch":0.0,"roll":0.0,"x":0.0,"y":0.0,"yaw":0.0,"z":0.0},"tagIds":[]}})",
         plannerMoveReply, "move 7 MoveAction"},
        {"backupAfterMoveToTag", [](Planner& p) {
             mp::BackFromTagOptions options;
             // 0.25 is exact in binary, so widening the float cannot add digits that would upset
             // the comparison of the JSON.
             options.backup_distance = 0.25f;
             return text(p.backupAfterMoveToTag(options));
         }, "backupaftermovetotag",
         R"({"options":{"backup_distance":0.25,"backup_mode":0}})", plannerMoveReply, "move 7 MoveAction"},
        {"searchElevatorPath", [](Planner& p) { return text(p.searchElevatorPath("e1", 3000)); }, "searchelevatorpath",
         R"({"elevatorID":"e1","timeout":3000})",
         "true", "true"},
        {"doTaskDispatch keeps start, pass points and end in order", [](Planner& p) {
             // Start and end are sent as objects marked "optional":true, while the pass points are
             // plain [x,y] pairs.
             boost::optional<Location> start = Location{1, 1, 0};
             boost::optional<Location> end = Location{9, 9, 0};
             // The result is reduced to its size: the three points of the reply give "3".
             return std::to_string(p.doTaskDispatch(start, {{5, 5, 0}}, end).size());
         }, "dotaskdispatch",
         R"({"endpoint":{"optional":true,"x":9.0,"y":9.0,"z":0.0},"passpoints":[[5.0,5.0]],)"
         R"("startpoint":{"optional":true,"x":1.0,"y":1.0,"z":0.0}})", "[[1,1],[5,5],[9,9]]", "3"},
        {"doTaskDispatch without start and end", [](Planner& p) {
             // Unset ends are left out of the request altogether, not sent as null.
             boost::optional<Location> none;
             return std::to_string(p.doTaskDispatch(none, {{5, 5, 0}}, none).size());
         }, "dotaskdispatch", R"({"passpoints":[[5.0,5.0]]})", "[[5,5]]", "1"},
        {"checkOccupied", [](Planner& p) {
             // Only y differs from zero, so a mix-up of the pose's fields would show. The kinds
             // value 3 is passed on as a plain number.
             Pose pose;
             pose.y = 2;
             return text(p.checkOccupied(pose, 3));
         }, "checkoccupied",
         R"({"kinds":3,"pose":{"pitch":0.0,"roll":0.0,"x":0.0,"y":2.0,"yaw":0.0,"z":0.0}})", "false", "false"},
        {"getRobotTrack", [](Planner& p) { return text(p.getRobotTrack(20)); }, "getrobottrack", R"({"count":20})",
         R"({"path_points":[[0,1]]})", "0.000000,1.000000;"},
    };
    return cases;
}

// The client is shared between the planner and the helper, which needs it to script the replies
// and look at the requests.
TEST(KaironMotionPlannerOperations, each_operation_sends_one_request_and_returns_its_typed_result)
{
    auto client = boost::make_shared<ScriptedClient>();
    Planner planner(client);
    pilotdeck::test::expectFeatureOperations(*client, planner, plannerCases());
}

// Uses getCurrentAction because its reply may describe an action of any kind, or none.
TEST(KaironMotionPlannerActions, the_reply_chooses_the_kind_of_action_and_no_action_is_the_empty_one)
{
    struct Case {
        const char* reply;
        const char* action;
    };
    // A non-empty name in the reply wins over the type: SweepAction with type 1 is a sweep, and
    // CustomAction with type 12 is a plain move, not a velocity action. Without a name the type
    // decides. Type 0, a missing type, and the values 16 and -3 give the empty action, whose id is
    // 0 even when the reply says 5.
    const Case cases[] = {
        {R"({"id":5,"action_name":"","action_type":0})", "empty 0 "},
        {"{}", "empty 0 "},
        {R"({"id":5,"action_type":16})", "empty 0 "},
        {R"({"id":5,"action_type":-3})", "empty 0 "},
        {R"({"id":5,"action_type":6})", "sweep 5 SweepSpotAction"},
        {R"({"id":5,"action_name":"SweepAction","action_type":1})", "sweep 5 SweepAction"},
        {R"({"id":5,"action_name":"CustomAction","action_type":12})", "move 5 CustomAction"},
        {R"({"id":5,"action_type":12})", "velocity 5 VelocityControlAction"},
    };
    auto client = boost::make_shared<ScriptedClient>();
    Planner planner(client);
    for (const Case& c : cases) {
        // The same word is scripted again on each pass, so the loop relies on the latest script
        // being the one that answers.
        client->on("getcurrentaction", ScriptedClient::reply(parseJson(c.reply)));
        EXPECT_EQ(text(planner.getCurrentAction()), c.action) << c.reply;
    }
    // The empty action answers by itself.
    const std::size_t sent = client->calls().size();
    client->on("getcurrentaction", ScriptedClient::reply(parseJson("{}")));
    const actions::MoveAction none = planner.getCurrentAction();
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.getStatus(), core::ActionStatus{2});
    // The one extra call is getcurrentaction itself. The status of an empty action must come
    // without a request, since there is no action on the robot to ask about.
    EXPECT_EQ(client->calls().size(), sent + 1);
}

// Here the caller needs an action that can take velocities, so a reply of another kind raises an
// exception and is not returned as an ordinary or empty action.
TEST(KaironMotionPlannerActions, velocity_control_refuses_a_reply_that_is_no_velocity_controlled_action)
{
    struct Case {
        const char* reply;
        const char* outcome;
    };
    // The name is considered before the type here too: VelocityControlAction is accepted with type
    // 0, while MoveAction is refused although its type is 12. With no name, type 12 is accepted
    // and types 0 and 1 are refused.
    const Case cases[] = {
        {R"({"id":4,"action_type":12})", "velocity 4 VelocityControlAction"},
        {R"({"id":4,"action_name":"VelocityControlAction","action_type":0})", "velocity 4 VelocityControlAction"},
        {R"({"id":4,"action_name":"MoveAction","action_type":12})", "OperationFailException"},
        {R"({"id":4,"action_type":1})", "OperationFailException"},
        {R"({"id":0,"action_type":0})", "OperationFailException"},
    };
    auto client = boost::make_shared<ScriptedClient>();
    Planner planner(client);
    for (const Case& c : cases) {
        client->on("velocitycontrol", ScriptedClient::reply(parseJson(c.reply)));
        std::string outcome;
        // Turns a refusal into the exception's name, so that success and failure can be compared
        // in one column. An exception outside ExceptionBase is not caught and fails the test.
        try {
            outcome = text(planner.velocityControl(mp::VelocityControlFlag::monitored_by_localization_quality));
        } catch (const system::detail::ExceptionBase& error) {
            outcome = error.name();
        }
        EXPECT_EQ(outcome, c.outcome) << c.reply;
    }
}

TEST(KaironMotionPlannerActions, handles_without_an_action_of_their_kind_refuse_every_call_but_is_empty)
{
    auto client = boost::make_shared<ScriptedClient>();
    // Scripted for the valid handle at the end of the test; the refused calls must not get as far
    // as using it.
    client->on("setvelocity", ScriptedClient::reply(Json::Value()));
    const actions::MoveAction none;
    // The wrapped action is a real one with id 3, but not of the velocity kind, so the conversion
    // yields an empty handle instead of throwing. The refusal comes only when the handle is used.
    const auto notVelocity = actions::VelocityControlMoveAction::fromAction(
        actions::MoveAction(boost::make_shared<KaironMoveActionImpl>(client, 3, "MoveAction")));
    // The cast gives both list elements the same pointer type, which the compiler needs to deduce
    // the list.
    for (const actions::MoveAction* handle : {&none, static_cast<const actions::MoveAction*>(&notVelocity)}) {
        EXPECT_TRUE(handle->isEmpty());
        EXPECT_THROW(handle->getActionId(), InvalidArgumentsException);
        EXPECT_THROW(handle->getActionName(), InvalidArgumentsException);
        EXPECT_THROW(handle->getStatus(), InvalidArgumentsException);
    }
    EXPECT_THROW(notVelocity.setVelocity(1, 0, 0), InvalidArgumentsException);
    EXPECT_THROW(actions::VelocityControlMoveAction().setVelocity(1, 0, 0), InvalidArgumentsException);
    // Proves that the refusals above happened in the handles, before anything was sent.
    EXPECT_TRUE(client->calls().empty());

    // The name is just "V", so the conversion must go by the implementation's type and not by the
    // action's name.
    const auto velocity = actions::VelocityControlMoveAction::fromAction(
        actions::MoveAction(boost::make_shared<KaironVelocityControlMoveActionImpl>(client, 4, "V")));
    velocity.setVelocity(0.5f, 0, -0.25f);
    ASSERT_EQ(client->calls().size(), 1u);
    EXPECT_EQ(client->calls()[0].word, "setvelocity");
    // The arguments 0.5, 0 and -0.25 map to vx, vy and omega, and the id is the one the action was
    // built with.
    EXPECT_EQ(compactJson(client->calls()[0].args), compactJson(R"({"id":4,"omega":-0.25,"vx":0.5,"vy":0.0})"));
}

// Callers may keep an action longer than the planner that made it, so the action has to hold what
// it needs to send requests by itself.
TEST(KaironMotionPlannerActions, an_action_keeps_asking_its_robot_after_the_planner_is_gone)
{
    auto client = boost::make_shared<ScriptedClient>();
    client->on("moveto", ScriptedClient::reply(parseJson(plannerMoveReply)));
    client->on("actionstatus", ScriptedClient::reply(parseJson(R"({"code":4})")));
    actions::MoveAction action;
    {
        // The inner scope destroys the planner before the status is asked for, while the action
        // declared outside it lives on.
        Planner planner(client);
        action = planner.moveTo(Location{1, 2, 0}, {});
    }
    EXPECT_EQ(action.getStatus(), core::ActionStatus{4});
    // The id comes from the moveto reply, so the action has remembered it and asks about itself.
    EXPECT_EQ(compactJson(client->calls().back().args), compactJson(R"({"id":7})"));
}

// The short overloads call the full ones through the object's own interface.
TEST(KaironMotionPlannerOperations, a_planner_that_overrides_the_full_overloads_also_gets_the_short_calls)
{
    // An override hides the base class's other overloads of the same name. The using-declarations
    // bring the short ones back; without them the calls below would not compile.
    struct Recording : Planner {
        using Planner::Planner;
        std::vector<std::string> seen;
        MoveAction moveTo(const std::vector<Location>& locations, const mp::MoveOptions&) override
        {
            // The list's size shows how the single location arrived: as a list of one.
            seen.push_back("moveTo " + std::to_string(locations.size()));
            return {};
        }
        using Planner::moveTo;
        MoveAction moveBy(const core::Direction&, const mp::MoveOptions& options) override
        {
            // The short moveBy takes no options, so mode 0 shows that the defaults were filled in
            // before the full overload was called.
            seen.push_back("moveBy mode " + std::to_string(options.mode));
            return {};
        }
        using Planner::moveBy;
        MoveAction leaveElevator(const std::string& id, const Location&,
                                 const mp::LeaveElevatorActionOptions& options) override
        {
            seen.push_back("leaveElevator " + id + " " + text(options.if_need_reach_milestone));
            return {};
        }
        using Planner::leaveElevator;
    };
    // The client has no replies scripted, because the overrides return an empty handle without
    // sending anything.
    Recording planner(boost::make_shared<ScriptedClient>());
    planner.moveTo(Location{1, 2, 0}, mp::MoveOptions(1, 0));
    planner.moveBy(core::Direction(core::Direction::Forward));
    planner.leaveElevator("e2", Location{});
    EXPECT_EQ(planner.seen, (std::vector<std::string>{"moveTo 1", "moveBy mode 0", "leaveElevator e2 true"}));
}

// Runs each kind of failure against two operations that return actions and one that returns a
// string, so the error handling is seen not to depend on the result type.
TEST(KaironMotionPlannerOperations, a_failed_request_throws_its_error_and_makes_no_action)
{
    struct Case {
        ScriptedClient::Script script;
        const char* exception;
    };
    // The first two scripts fail with an error code that has its own exception type. The third
    // never delivers its reply, so only the planner's own timeout can end the call.
    const Case cases[] = {
        {ScriptedClient::fail(7), "UnsupportedCommandException"},
        {ScriptedClient::fail(3), "ConnectionLostException"},
        {ScriptedClient::reply(parseJson(plannerMoveReply), ScriptedClient::Delivery::Never), "ConnectionTimeOutException"},
    };
    struct Operation {
        const char* word;
        std::function<void(Planner&)> call;
    };
    const Operation operations[] = {
        {"moveto", [](Planner& p) { p.moveTo(Location{1, 2, 0}, {}); }},
        {"rotate", [](Planner& p) { p.rotate(core::Rotation{1, 0, 0}); }},
        {"getprivateconfig", [](Planner& p) { p.getPrivateConfig(); }},
    };
    for (const Case& c : cases) {
        for (const Operation& operation : operations) {
            // A new client for each pair keeps scripts and recorded calls from carrying over,
            // which the count of one below depends on.
            auto client = boost::make_shared<ScriptedClient>();
            // The short timeout keeps the test quick, since the undelivered reply is waited for in
            // full, once per operation.
            Planner planner(client, std::chrono::milliseconds(30));
            client->on(operation.word, c.script);
            EXPECT_EQ(pilotdeck::test::outcomeOf([&] { operation.call(planner); }), c.exception) << operation.word;
            // Exactly one request: a failed command is not sent again.
            EXPECT_EQ(client->calls().size(), 1u) << operation.word;
        }
    }
}

// The null client means that the constructor, the identity getters, start and stop must not touch
// the connection. Adding a request to one of them would break this test.
TEST(KaironMotionPlannerImpl, identity_is_answered_without_a_client)
{
    Planner planner(nullptr);
    EXPECT_EQ(planner.getId(), "vemo.features.motion_planner");
    EXPECT_EQ(planner.getDescription(), "Motion planner plan motion of robots");
    EXPECT_EQ(planner.getVersion(), core::FeatureVersion{});
    EXPECT_TRUE(planner.start());
    EXPECT_TRUE(planner.stop());
}

} // namespace
} // namespace vemo::robot_platforms::detail::motion_planner_impl_test
