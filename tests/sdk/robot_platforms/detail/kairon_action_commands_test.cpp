/*
 * Runs the same family of action, movement, elevator and path operations through the TCP client
 * and the HTTPS client. Each table row holds a call, the request it must produce, a scripted reply
 * and the short text expected from the decoded result. The row's call passes the client a callback
 * that turns the result into text and hands it, with the error code, to Summary. The last test for
 * each client covers arguments that have no wire word: these must be refused before a request
 * leaves. The two sets of tables share the text overloads and sample values below.
 */
#include "robot_platforms/detail/kairon_action_commands.h"

#include "core/action_status.h"
#include "core/direction.h"
#include "core/rotation.h"
#include "core/visual_tag_pose.h"
#include "features/motion_planner/action_options.h"
#include "features/motion_planner/move_option_flag.h"
#include "features/motion_planner/path.h"
#include "features/motion_planner/remote_path_finder_resource.h"
#include "features/motion_planner/remote_path_finder_result.h"
#include "message/schedule/neighbor_robot_info.h"
#include "robot_platforms/detail/objects/move_action_info.h"
#include "sdk/robot_platforms/detail/kairon_command_cases.h"
#include "sdk/robot_platforms/detail/kairon_route_cases.h"

#include <atomic>
#include <stdexcept>

// Its own namespace: the test files beside it have texts of the same name.
namespace vemo::robot_platforms::detail::action_commands_test {
namespace {

namespace mp = features::motion_planner;
using objects::MoveActionInfo;
using detail::text;

// The reply given to the move rows; they all expect "12:MoveAction", so what differs between them
// is the request. The action_type and timestamp values do not show up in that summary.
constexpr const char* moveReply = R"({"id":12,"action_name":"MoveAction","action_type":1,"timestamp":5})";

// These overloads join detail::text, which the using-declaration above brings into this scope.
// Without that declaration they would hide it, and calls such as text(v) with an int would find no
// match.
std::string text(const MoveActionInfo& info) { return std::to_string(info.id) + ":" + info.action_name; }
// Keeps a null path apart from a path without points: the first gives "null", the second "0". The
// getRemainingMilestones row for TCP depends on this difference.
std::string text(const mp::Path& path) { return path.isNull() ? "null" : std::to_string(path.getPoints().size()); }
// Joins with commas and no trailing one, so {"e1", "e2"} gives "e1,e2" and an empty list gives an
// empty text.
std::string text(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : ",") + word;
    return out;
}

// The rows of a call with a MoveActionInfo result, the most common shape; for
// either client.
template <typename Call>
auto moving(Call call)
{
    // Adapts a call that takes a MoveActionInfo callback to the shape a row needs. The auto&
    // client parameter lets one helper serve both clients, and s is captured by copy so that the
    // callback does not depend on this lambda still running when the reply arrives.
    return [call](auto& c, Summary s) { call(c, [s](auto& e, const MoveActionInfo& info) { s(e, text(info)); }); };
}

mp::MoveOptions flagOptions(int32_t mode, int32_t flags) { return mp::MoveOptions(mode, flags); }

// Sets only the yaw; mode stays 0 and the flags stay empty, as the expected requests show. The yaw
// is optional, and assigning it is what makes it appear in a request.
mp::MoveOptions yawOptions(double yaw)
{
    mp::MoveOptions options;
    options.yaw = yaw;
    return options;
}

// Builds the input for the remote path search of both clients. The values differ from one another
// where a mix-up is possible, so swapped axes or fields would change the expected JSON.
mp::RemotePathFinderResource sampleResource()
{
    mp::RemotePathFinderResource resource;
    // Arrives on the wire as real_x 1 and real_y -2, dimension_x 2 and dimension_y 1, resolution
    // 0.5 and timestamp 7; the empty cell data becomes an empty map_data text.
    resource.eyeshot_map.setMapData(core::Vector2f(1, -2), Eigen::Vector2i(2, 1), 0.5f, {}, 7);
    // This one pose is sent under two keys, eyeshot_map_pose and robot_pose.
    resource.map_pose = samplePose();
    resource.map_is_update = true;
    return resource;
}

// Queries and controls over TCP. After the name and the call, a row gives the command word, the
// arguments as JSON, the reply and the expected summary. Commands without arguments send null. A
// flag may be answered by a bare boolean or by an object with a code: true gives "true" and
// {"code":0} gives "false". setVelocity takes vx, vy and omega in that order, while the JSON lists
// its keys alphabetically.
const std::vector<CommandCase>& queryCases()
{
    static const std::vector<CommandCase> cases = {
        {"getActionStage", [](KaironTcpClient& c, Summary s) {
             c.getActionStage(7, [s](auto& e, const std::string& v) { s(e, v); });
         }, "actionstage", R"({"id":7})", R"("moving")", "moving"},
        {"getRemainingPath", [](KaironTcpClient& c, Summary s) {
             c.getRemainingPath(7, [s](auto& e, const mp::Path& p) { s(e, text(p)); });
         }, "getremainingpath", R"({"id":7})", R"({"path_points":[[1,2],[3,4]]})", "2"},
        {"getRemainingMilestones", [](KaironTcpClient& c, Summary s) {
             // A null path_points decodes to an empty path rather than a null one, hence "0" and
             // not "null".
             c.getRemainingMilestones(8, [s](auto& e, const mp::Path& p) { s(e, text(p)); });
         }, "getremainingmilestones", R"({"id":8})", R"({"path_points":null})", "0"},
        {"getActionReason", [](KaironTcpClient& c, Summary s) {
             c.getActionReason(7, [s](auto& e, const std::string& v) { s(e, v); });
         }, "getactionreason", R"({"id":7})", R"("blocked")", "blocked"},
        {"getActionRuntime", [](KaironTcpClient& c, Summary s) {
             c.getActionRuntime(7, [s](auto& e, int v) { s(e, text(v)); });
         }, "getruntime", R"({"id":7})", "42", "42"},
        {"getSweepTimeById", [](KaironTcpClient& c, Summary s) {
             // The reply 3.7 has a fraction, but the result is an int: the fraction is cut off,
             // giving 3 and not 4.
             c.getSweepTimeById(7, [s](auto& e, int v) { s(e, text(v)); });
         }, "getsweeptimebyid", R"({"id":7})", "3.7", "3"},
        {"getSweepAreaById", [](KaironTcpClient& c, Summary s) {
             // std::to_string prints a float with six decimals, so 2.5 is expected as "2.500000".
             c.getSweepAreaById(7, [s](auto& e, float v) { s(e, std::to_string(v)); });
         }, "getsweepareabyid", R"({"id":7})", "2.5", "2.500000"},
        {"getActionStatus", [](KaironTcpClient& c, Summary s) {
             // The status travels as a number inside an object, and the cast back to int lets the
             // summary show that number unchanged.
             c.getActionStatus(3, [s](auto& e, core::ActionStatus v) { s(e, text(static_cast<int>(v))); });
         }, "actionstatus", R"({"id":3})", R"({"code":4})", "4"},
        {"getActionStatus without code", [](KaironTcpClient& c, Summary s) {
             // A reply without a code is no error; the status falls back to 0.
             c.getActionStatus(3, [s](auto& e, core::ActionStatus v) { s(e, text(static_cast<int>(v))); });
         }, "actionstatus", R"({"id":3})", "{}", "0"},
        {"getCurrentAction", moving([](KaironTcpClient& c, auto done) { c.getCurrentAction(done); }),
         "getcurrentaction", "null", moveReply, "12:MoveAction"},
        {"cancelAction with the largest id", acknowledged([](KaironTcpClient& c, auto done) {
             // 4294967295 is the largest unsigned 32-bit value. Passing it through a signed int on
             // the way would typically send -1 instead.
             c.cancelAction(4294967295u, done);
         }), "cancelaction", R"({"id":4294967295})", "{}", "done"},
        {"pauseAction", acknowledged([](KaironTcpClient& c, auto done) { c.pauseAction(5, done); }),
         "pauseaction", R"({"id":5})", "{}", "done"},
        {"resumeAction", acknowledged([](KaironTcpClient& c, auto done) { c.resumeAction(5, done); }),
         "resumeaction", R"({"id":5})", "{}", "done"},
        {"setVelocity", acknowledged([](KaironTcpClient& c, auto done) { c.setVelocity(9, 0.5f, -0.25f, 1, done); }),
         "setvelocity", R"({"id":9,"omega":1.0,"vx":0.5,"vy":-0.25})", "{}", "done"},
        {"setMovementEnable", flagged([](KaironTcpClient& c, auto done) { c.setMovementEnable(false, done); }),
         "setmovementenable", R"({"value":false})", "true", "true"},
        {"getMovementEnable", flagged([](KaironTcpClient& c, auto done) { c.getMovementEnable(done); }),
         "getmovementenable", "null", R"({"code":0})", "false"},
        {"enumSupportedMotionStrategies", [](KaironTcpClient& c, Summary s) {
             c.enumSupportedMotionStrategies([s](auto& e, const std::vector<std::string>& v) { s(e, text(v)); });
         }, "enumsupportedmotionstrategies", "null", R"(["careful","fast"])", "careful,fast"},
        {"setNeighborRobots without robots", acknowledged([](KaironTcpClient& c, auto done) {
             // No robots are sent as an empty array. This differs from moveTo and doTaskDispatch,
             // whose empty point lists are sent as null.
             c.setNeighborRobots({}, done);
         }), "setneighborrobots", "[]", "{}", "done"},
        {"setNeighborRobots", acknowledged([](KaironTcpClient& c, auto done) {
             message::schedule::NeighborRobotInfo robot;
             robot.device_id = "r2";
             robot.pose = samplePose();
             // 0.5 has an exact binary form, so widening the float to a double for the JSON adds
             // no stray digits; the other float arguments in these tables are chosen alike.
             robot.robot_size = 0.5f;
             // Needs more than 32 bits, and is expected on the wire as a quoted text, not as a
             // number.
             robot.timestamp = 1700000000000;
             c.setNeighborRobots({robot}, done);
         }), "setneighborrobots",
         R"([{"device_id":"r2","pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},)"
         R"("robot_size":0.5,"timestamp":"1700000000000"}])", "{}", "done"},
    };
    return cases;
}

// Move commands over TCP. The reply is the same throughout, so these rows are about the request:
// which optional fields are left out, which are sent with defaults, and how points, flags and enum
// values are written.
const std::vector<CommandCase>& moveCases()
{
    static const std::vector<CommandCase> cases = {
        {"sweepSpot", moving([](KaironTcpClient& c, auto done) { c.sweepSpot(Location{1.5, -2, 0}, done); }),
         "sweepspot", R"({"point":{"x":1.5,"y":-2.0,"z":0.0}})", moveReply, "12:MoveAction"},
        {"moveTo rounds the points and has no yaw", moving([](KaironTcpClient& c, auto done) {
             // Points are sent as [x, y] rounded to two decimals, and z is dropped: 1.234 becomes
             // 1.23, 5.678 becomes 5.68, -1.006 becomes -1.01 and 2.004 becomes 2.0. The flag bits
             // turn into names, and with no yaw set there is no yaw key at either level.
             c.moveTo({{1.234, 5.678, 9}, {-1.006, 2.004, 0}},
                      flagOptions(0, mp::MOVE_OPTION_MILESTONE | mp::MOVE_OPTION_PRECISE), done);
         }), "moveto", R"({"options":{"flags":["milestone","precise"],"mode":0},"points":[[1.23,5.68],[-1.01,2.0]]})",
         moveReply, "12:MoveAction"},
        {"moveTo sends the yaw twice and no points as null", moving([](KaironTcpClient& c, auto done) {
             // A set yaw goes out both inside options and beside it, and both copies must be
             // present. The empty point list becomes null, not [].
             c.moveTo({}, yawOptions(1.5), done);
         }), "moveto", R"({"options":{"flags":[],"mode":0,"yaw":1.5},"points":null,"yaw":1.5})", moveReply,
         "12:MoveAction"},
        {"moveBy", moving([](KaironTcpClient& c, auto done) {
             // The direction is sent as its number: TurnRight is 2 here, and TurnLeft is 3 in the
             // HTTPS table.
             c.moveBy(core::Direction(core::Direction::TurnRight), flagOptions(1, 0), done);
         }), "moveby", R"({"direction":2,"options":{"flags":[],"mode":1}})", moveReply, "12:MoveAction"},
        {"moveBy passes an unknown direction code through", moving([](KaironTcpClient& c, auto done) {
             // Unlike door and velocity flags, a direction is not looked up in a word table, so
             // the value 17 is neither refused nor changed.
             c.moveBy(core::Direction(17), mp::MoveOptions(), done);
         }), "moveby", R"({"direction":17,"options":{"flags":[],"mode":0}})", moveReply, "12:MoveAction"},
        {"moveTo with every option set drops the flag bit without a word", moving([](KaironTcpClient& c, auto done) {
             // 0x100 has no name among the flags: it vanishes from the list without an error,
             // while the two named bits stay. The bits carry no order of their own, so the order
             // of the names comes from the encoder, with with_yaw ahead of fail_retry_count.
             mp::MoveOptions options(2, mp::MOVE_OPTION_FAIL_RETRY_COUNT | mp::MOVE_OPTION_WITH_YAW | 0x100);
             options.speed_ratio = 0.5;
             options.fail_retry_count = 3;
             options.yaw = -0.25;
             options.acceptable_precision = 0.125;
             // Both coordinates round to zero. The tie at -0.005 goes up to 0.0 and not away from
             // zero to -0.01, although -1.006 in the first moveTo row still rounds to -1.01.
             c.moveTo({{0.004, -0.005, 0}}, options, done);
         }), "moveto",
         R"({"options":{"acceptable_precision":0.125,"fail_retry_count":3,"flags":["with_yaw","fail_retry_count"],)"
         R"("mode":2,"speed_ratio":0.5,"yaw":-0.25},"points":[[0.0,0.0]],"yaw":-0.25})",
         moveReply, "12:MoveAction"},
        {"moveByTheta", moving([](KaironTcpClient& c, auto done) { c.moveByTheta(0.5f, mp::MoveOptions(), done); }),
         "moveby", R"({"options":{"flags":[],"mode":0},"theta":0.5})", moveReply, "12:MoveAction"},
        {"rotateTo sends the yaw alone", moving([](KaironTcpClient& c, auto done) {
             mp::RotateActionOptions options;
             // Setting the timeout makes its key appear; the rotate row below leaves it unset and
             // expects no such key. The two booleans are sent even when they are false.
             options.timeout_in_ms = 3000;
             // Only the first member, the yaw of 0.5, is sent as the angle. The 0.1 and 0.2 must
             // not show up in the request.
             c.rotateTo(core::Rotation{0.5, 0.1, 0.2}, options, done);
         }), "rotateto",
         R"({"angle":0.5,"options":{"if_rotate_circumcircle_collide":false,"timeout_in_ms":3000,"wait_after_can_rotate":false}})",
         moveReply, "12:MoveAction"},
        {"rotate", moving([](KaironTcpClient& c, auto done) {
             mp::RotateActionOptions options;
             options.wait_after_can_rotate = true;
             // The sign of the angle is kept, and the body has the same form as for rotateTo; the
             // command word alone tells the two apart.
             c.rotate(core::Rotation{-1.25, 0, 0}, options, done);
         }), "rotate",
         R"({"angle":-1.25,"options":{"if_rotate_circumcircle_collide":false,"wait_after_can_rotate":true}})",
         moveReply, "12:MoveAction"},
        {"recoverLocalization without options", moving([](KaironTcpClient& c, auto done) {
             // With nothing set, the options are sent as null, not as an empty object. RectangleF
             // takes x, y, width and height in that order: 0, 1, 4 and 2.
             c.recoverLocalization(RectangleF(0, 1, 4, 2), mp::RecoverLocalizationOptions(), done);
         }), "recoverlocalization", R"({"area":{"height":2.0,"width":4.0,"x":0.0,"y":1.0},"options":null})",
         moveReply, "12:MoveAction"},
        {"recoverLocalization with options", moving([](KaironTcpClient& c, auto done) {
             mp::RecoverLocalizationOptions options;
             options.max_recover_time = 30;
             // The movement type is sent by name, "RotateOnly", while the time is sent as a
             // number.
             options.recover_movement_type = mp::RecoverLocalizationMovement::RotateOnly;
             c.recoverLocalization(RectangleF(0, 1, 4, 2), options, done);
         }), "recoverlocalization",
         R"({"area":{"height":2.0,"width":4.0,"x":0.0,"y":1.0},"options":{"max_recover_time":30,"recover_movement_type":"RotateOnly"}})",
         moveReply, "12:MoveAction"},
        {"recoverLocalizationByDock", moving([](KaironTcpClient& c, auto done) { c.recoverLocalizationByDock(done); }),
         "recoverlocalizationbydock", "null", moveReply, "12:MoveAction"},
        {"velocityControl monitored", moving([](KaironTcpClient& c, auto done) {
             // The whole argument is one JSON string, with no object around it.
             c.velocityControl(mp::VelocityControlFlag::monitored_by_localization_quality, done);
         }), "velocitycontrol", R"("monitored_by_localization_quality")", moveReply, "12:MoveAction"},
        {"velocityControl not monitored", moving([](KaironTcpClient& c, auto done) {
             c.velocityControl(mp::VelocityControlFlag::not_monitored, done);
         }), "velocitycontrol", R"("not_monitored")", moveReply, "12:MoveAction"},
        {"moveToTag without target", moving([](KaironTcpClient& c, auto done) {
             core::VisualTagPose tag;
             tag.tagIds = {3, 4};
             // With boost::none the targetPoseToTag key is left out altogether; it is not sent as
             // null. The tag's own pose is still sent, with zeros.
             c.moveToTag(tag, boost::none, done);
         }), "movetotag",
         R"({"tagPose":{"pose":{"pitch":0.0,"roll":0.0,"x":0.0,"y":0.0,"yaw":0.0,"z":0.0},"tagIds":[3,4]}})",
         moveReply, "12:MoveAction"},
        {"moveToTag with target", moving([](KaironTcpClient& c, auto done) {
             // A present target pose carries an extra "optional": true beside its coordinates. The
             // default tag shows that an empty tagIds is sent as [], not null.
             c.moveToTag(core::VisualTagPose(), samplePose(), done);
         }), "movetotag",
         R"({"tagPose":{"pose":{"pitch":0.0,"roll":0.0,"x":0.0,"y":0.0,"yaw":0.0,"z":0.0},"tagIds":[]},)"
         R"("targetPoseToTag":{"optional":true,"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0}})",
         moveReply, "12:MoveAction"},
        {"backupAfterMoveToTag", moving([](KaironTcpClient& c, auto done) {
             // Covers the mode and distance only; the angle and the tag pose stay unset and have
             // no keys in the request.
             mp::BackFromTagOptions options;
             options.backup_mode = 1;
             options.backup_distance = 0.5f;
             c.backupAfterMoveToTag(options, done);
         }), "backupaftermovetotag", R"({"options":{"backup_distance":0.5,"backup_mode":1}})", moveReply,
         "12:MoveAction"},
        {"backupAfterMoveToTag with tag pose and angle", moving([](KaironTcpClient& c, auto done) {
             mp::BackFromTagOptions options;
             // The reverse of the row above: the angle and the tag pose are set and the distance
             // is not. backup_mode is sent all the same, with its default of 0.
             options.back_up_angle = -0.25f;
             // The initialiser follows member order: tag ids first, then the pose.
             options.visual_tag_pose = core::VisualTagPose{{7}, samplePose()};
             c.backupAfterMoveToTag(options, done);
         }), "backupaftermovetotag",
         R"({"options":{"back_up_angle":-0.25,"backup_mode":0,"visual_tag_pose":{"pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"tagIds":[7]}}})",
         moveReply, "12:MoveAction"},
    };
    return cases;
}

// Elevator commands over TCP. Doors, stopping yaws and calculation flags are sent as words, and
// the relation to the elevator comes back as a word too. The searchElevatorPath row gets
// {"code":1} and reads it as true, the counterpart to the zero code among the queries.
const std::vector<CommandCase>& elevatorCases()
{
    static const std::vector<CommandCase> cases = {
        {"getElevatorIdList", [](KaironTcpClient& c, Summary s) {
             c.getElevatorIdList([s](auto& e, const std::vector<std::string>& v) { s(e, text(v)); });
         }, "getelevatoridlist", "null", R"(["e1","e2"])", "e1,e2"},
        {"getElevatorSchedulingPoses rear door", [](KaironTcpClient& c, Summary s) {
             // The request spells its keys elevatorID and doorflag, unlike the elevator_door_flag
             // used inside the options of enterElevator and leaveElevator.
             c.getElevatorSchedulingPoses("E1", mp::ElevatorDoor::rear_door, [s](auto& e, const std::vector<Pose>& v) {
                 // Only the number of decoded poses is compared, so this row does not check their
                 // coordinates.
                 s(e, std::to_string(v.size()));
             });
         }, "getelevatorschedulingposes", R"({"doorflag":"rear_door","elevatorID":"E1"})", R"([{"x":1},{"x":2}])",
         "2"},
        {"getElevatorSchedulingPoses front door", [](KaironTcpClient& c, Summary s) {
             // An empty elevator id is sent as it is and not refused; the empty reply array gives
             // zero poses, not an error.
             c.getElevatorSchedulingPoses("", mp::ElevatorDoor::front_door, [s](auto& e, const std::vector<Pose>& v) {
                 s(e, std::to_string(v.size()));
             });
         }, "getelevatorschedulingposes", R"({"doorflag":"front_door","elevatorID":""})", "[]", "0"},
        {"getPoseRelationToElevator by block", [](KaironTcpClient& c, Summary s) {
             // The calculation flag goes out as its full name, and the reply word
             // "close_to_elevator" is mapped back to an enum whose number is 2.
             c.getPoseRelationToElevator("E1", mp::PoseToElevatorCalcFlag::calc_pose_relation_with_block,
                                         [s](auto& e, mp::PositionalRelationToElevator r) {
                                             s(e, text(static_cast<int>(r)));
                                         });
         }, "getposerelationtoelevator", R"({"elevatorID":"E1","relationCalcFlag":"calc_pose_relation_with_block"})",
         R"("close_to_elevator")", "2"},
        {"getPoseRelationToElevator by point, unknown word", [](KaironTcpClient& c, Summary s) {
             // An unknown word in a reply is tolerated and decodes to 0. Requests are stricter:
             // there a value without a word throws, as the refusal tests show.
             c.getPoseRelationToElevator("E1", mp::PoseToElevatorCalcFlag::calc_pose_relation_with_point,
                                         [s](auto& e, mp::PositionalRelationToElevator r) {
                                             s(e, text(static_cast<int>(r)));
                                         });
         }, "getposerelationtoelevator", R"({"elevatorID":"E1","relationCalcFlag":"calc_pose_relation_with_point"})",
         R"("beside_elevator")", "0"},
        {"enterElevator", moving([](KaironTcpClient& c, auto done) {
             // Sets each option, so all five keys must appear: the door and the yaw as words, the
             // flag bit as a list of names, the timeout as a number and the conservative mode as a
             // boolean.
             mp::EnterElevatorActionOptions options;
             options.timeout_in_ms = 5000;
             options.use_conservative_mode = true;
             options.elevator_door_flag = mp::ElevatorDoor::rear_door;
             options.elevator_stopping_yaw = mp::ElevatorStoppingYaw::face_to_rear_door;
             options.flags = mp::MOVE_OPTION_PRECISE;
             c.enterElevator("E2", options, done);
         }), "enterelevator",
         R"({"elevatorID":"E2","options":{"elevator_door_flag":"rear_door","elevator_stopping_yaw":"face_to_rear_door",)"
         R"("flags":["precise"],"timeout_in_ms":5000,"use_conservative_mode":true}})",
         moveReply, "12:MoveAction"},
        {"enterElevator with default options", moving([](KaironTcpClient& c, auto done) {
             // Untouched options still send the front door, the matching stopping yaw and an empty
             // flag list, but no timeout and no conservative mode.
             c.enterElevator("E2", mp::EnterElevatorActionOptions(), done);
         }), "enterelevator",
         R"({"elevatorID":"E2","options":{"elevator_door_flag":"front_door","elevator_stopping_yaw":"face_to_front_door","flags":[]}})",
         moveReply, "12:MoveAction"},
        {"leaveElevator", moving([](KaironTcpClient& c, auto done) {
             // The nested move_options object is sent although nothing in it was set, with mode 0
             // and no flags; the door defaults to the front one.
             mp::LeaveElevatorActionOptions options;
             options.arrive_door_timeout_in_ms = 9000;
             options.if_need_reach_milestone = false;
             // The target keeps all three coordinates as an object, unlike moveTo, whose points
             // are rounded pairs.
             c.leaveElevator("E2", Location{1, 2, 0}, options, done);
         }), "leaveelevator",
         R"({"elevatorID":"E2","options":{"arrive_door_timeout_in_ms":9000,"elevator_door_flag":"front_door",)"
         R"("if_need_reach_milestone":false,"move_options":{"flags":[],"mode":0}},"target":{"x":1.0,"y":2.0,"z":0.0}})",
         moveReply, "12:MoveAction"},
        {"searchElevatorPath", flagged([](KaironTcpClient& c, auto done) { c.searchElevatorPath("E3", 8000, done); }),
         "searchelevatorpath", R"({"elevatorID":"E3","timeout":8000})", R"({"code":1})", "true"},
        {"checkOccupied", flagged([](KaironTcpClient& c, auto done) { c.checkOccupied(samplePose(), 3, done); }),
         "checkoccupied", R"({"kinds":3,"pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0}})",
         "false", "false"},
    };
    return cases;
}

// Path searches and task dispatch over TCP, with result types of their own, so the callbacks here
// build their summaries without the moving helper.
const std::vector<CommandCase>& pathCases()
{
    static const std::vector<CommandCase> cases = {
        {"searchPath", [](KaironTcpClient& c, Summary s) {
             // The timeout is a plain number next to the target. The summary counts the points of
             // the decoded path, two in this reply.
             c.searchPath(Location{3, 4, 0}, 2000, [s](auto& e, const mp::Path& p) { s(e, text(p)); });
         }, "searchpath", R"({"target":{"x":3.0,"y":4.0,"z":0.0},"timeout":2000})", R"({"path_points":[[0,0],[3,4]]})",
         "2"},
        {"searchPathByRemote sends the map pose twice", [](KaironTcpClient& c, Summary s) {
             // sampleResource has a single map_pose, yet the request holds it twice, as
             // eyeshot_map_pose and as robot_pose. Dropping either key would fail this row.
             c.searchPathByRemote(Location{0, 0, 0}, Location{3, 4, 0}, sampleResource(),
                                  [s](auto& e, const mp::RemotePathFinderResult& r) {
                                      // The summary joins the number of path points and the result
                                      // type, so "1:1" means one point and the enum value 1 for
                                      // the success word.
                                      s(e, text(r.path) + ":" + text(static_cast<int>(r.result_type)));
                                  });
         }, "searchpathbyremote",
         R"({"begin":{"x":0.0,"y":0.0,"z":0.0},"end":{"x":3.0,"y":4.0,"z":0.0},)"
         R"("eyeshot_map":{"dimension_x":2,"dimension_y":1,"map_data":"","real_x":1.0,"real_y":-2.0,"resolution":0.5,"timestamp":7},)"
         R"("eyeshot_map_pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"map_is_update":true,)"
         R"("robot_pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0}})",
         R"({"path_points":[[1,2]],"result_type":"RemotePathFinderResultTypeSuccess"})", "1:1"},
        {"cancelRemotePathFinder", flagged([](KaironTcpClient& c, auto done) { c.cancelRemotePathFinder(done); }),
         "cancelremotepathfinder", "null", "true", "true"},
        {"doTaskDispatch without start and end", [](KaironTcpClient& c, Summary s) {
             // Missing start and end points leave no keys behind. The pass point {1, 2, 5} is sent
             // as [1.0, 2.0], without its z.
             c.doTaskDispatch(boost::none, {{1, 2, 5}}, boost::none, [s](auto& e, const std::vector<Location>& v) {
                 s(e, std::to_string(v.size()));
             });
         }, "dotaskdispatch", R"({"passpoints":[[1.0,2.0]]})", "[[1,2],[3,4]]", "2"},
        {"doTaskDispatch with start and end and no pass points", [](KaironTcpClient& c, Summary s) {
             // Start and end are sent as objects with z and the "optional" mark, while pass points
             // are pairs; an empty list of them becomes null.
             c.doTaskDispatch(Location{1, 2, 0}, {}, Location{-3, 0.5, 0}, [s](auto& e, const std::vector<Location>& v) {
                 s(e, std::to_string(v.size()));
             });
         }, "dotaskdispatch",
         R"({"endpoint":{"optional":true,"x":-3.0,"y":0.5,"z":0.0},"passpoints":null,"startpoint":{"optional":true,"x":1.0,"y":2.0,"z":0.0}})",
         "[]", "0"},
    };
    return cases;
}

TEST(KaironTcpClientActionCommands, each_query_and_control_sends_its_word_and_args_and_decodes_its_reply)
{
    expectCommandCases(queryCases());
}

TEST(KaironTcpClientActionCommands, each_move_sends_its_word_and_args_and_decodes_its_reply)
{
    expectCommandCases(moveCases());
}

TEST(KaironTcpClientActionCommands, each_elevator_operation_sends_its_word_and_args_and_decodes_its_reply)
{
    expectCommandCases(elevatorCases());
}

TEST(KaironTcpClientActionCommands, each_path_search_sends_its_word_and_args_and_decodes_its_reply)
{
    expectCommandCases(pathCases());
}

// The same operations over HTTPS, where a row names an HTTP method and a path in place of the
// command word. Many bodies match the TCP arguments, but an operation without arguments sends an
// empty body instead of null, and the acknowledged calls accept an empty reply. Several GET
// requests carry a JSON body, which has to stay that way for these rows to pass.
const std::vector<RouteCase>& actionRoutes()
{
    static const std::vector<RouteCase> cases = {
        {"getActionStage", [](KaironHttpsClient& c, Summary s) {
             // The stage lies under sweep/, while the other queries by action id use action/.
             c.getActionStage(7, [s](auto& e, const std::string& v) { s(e, v); });
         }, "GET", "sweep/stage", R"({"id":7})", R"("moving")", "moving"},
        {"getRemainingPath", [](KaironHttpsClient& c, Summary s) {
             c.getRemainingPath(7, [s](auto& e, const mp::Path& p) { s(e, text(p)); });
         }, "GET", "action/remainingpath", R"({"id":7})", R"({"path_points":[[1,2],[3,4]]})", "2"},
        {"getRemainingMilestones", [](KaironHttpsClient& c, Summary s) {
             c.getRemainingMilestones(8, [s](auto& e, const mp::Path& p) { s(e, text(p)); });
         }, "GET", "action/remainingmilestones", R"({"id":8})", R"({"path_points":[[1,2]]})", "1"},
        {"getActionReason", [](KaironHttpsClient& c, Summary s) {
             c.getActionReason(7, [s](auto& e, const std::string& v) { s(e, v); });
         }, "GET", "action/reason", R"({"id":7})", R"("blocked")", "blocked"},
        {"getActionRuntime", [](KaironHttpsClient& c, Summary s) {
             c.getActionRuntime(7, [s](auto& e, int v) { s(e, text(v)); });
         }, "GET", "action/runtime", R"({"id":7})", "42", "42"},
        {"getSweepTimeById", [](KaironHttpsClient& c, Summary s) {
             c.getSweepTimeById(7, [s](auto& e, int v) { s(e, text(v)); });
         }, "GET", "action/sweeptimebyid", R"({"id":7})", "30", "30"},
        {"getSweepAreaById", [](KaironHttpsClient& c, Summary s) {
             // Repeats the unsigned limit for this client: 4294967295 must arrive as a positive
             // number.
             c.getSweepAreaById(4294967295u, [s](auto& e, float v) { s(e, std::to_string(v)); });
         }, "GET", "action/sweepareabyid", R"({"id":4294967295})", "2.5", "2.500000"},
        {"sweepSpot", moving([](KaironHttpsClient& c, auto done) { c.sweepSpot(Location{1.5, -2, 0}, done); }),
         "POST", "motionplanner/sweepspot", R"({"point":{"x":1.5,"y":-2.0,"z":0.0}})", moveReply, "12:MoveAction"},
        {"moveTo without a yaw", moving([](KaironHttpsClient& c, auto done) {
             // Rounding, the dropped z and the named flag are the same as for TCP. Without a yaw
             // no yaw key is sent.
             c.moveTo({{1.234, 5.678, 9}}, flagOptions(0, mp::MOVE_OPTION_PRECISE), done);
         }), "POST", "motionplanner/movetoaction", R"({"options":{"flags":["precise"],"mode":0},"points":[[1.23,5.68]]})",
         moveReply, "12:MoveAction"},
        {"moveTo sends the yaw twice and no points as null", moving([](KaironHttpsClient& c, auto done) {
             // As over TCP, the yaw appears at two levels and the empty list is null.
             c.moveTo({}, yawOptions(1.5), done);
         }), "POST", "motionplanner/movetoaction", R"({"options":{"flags":[],"mode":0,"yaw":1.5},"points":null,"yaw":1.5})",
         moveReply, "12:MoveAction"},
        {"moveBy turning left", moving([](KaironHttpsClient& c, auto done) {
             c.moveBy(core::Direction(core::Direction::TurnLeft), flagOptions(1, 0), done);
         }), "PUT", "motionplanner/movebyaction", R"({"direction":3,"options":{"flags":[],"mode":1}})", moveReply,
         "12:MoveAction"},
        {"moveByTheta on the same route", moving([](KaironHttpsClient& c, auto done) {
             // Shares its method and path with moveBy, so the body alone tells the two apart:
             // theta here, direction in the row above.
             c.moveByTheta(0.5f, mp::MoveOptions(), done);
         }), "PUT", "motionplanner/movebyaction", R"({"options":{"flags":[],"mode":0},"theta":0.5})", moveReply,
         "12:MoveAction"},
        {"rotateTo", moving([](KaironHttpsClient& c, auto done) {
             c.rotateTo(core::Rotation{0.5, 0.1, 0.2}, mp::RotateActionOptions(), done);
         }), "PUT", "motionplanner/rotatetoaction",
         R"({"angle":0.5,"options":{"if_rotate_circumcircle_collide":false,"wait_after_can_rotate":false}})", moveReply,
         "12:MoveAction"},
        {"rotate with the same body", moving([](KaironHttpsClient& c, auto done) {
             // Sends exactly the body of rotateTo, so the method and the path are the only
             // difference: PUT to rotatetoaction there, POST to rotateaction here. Swapping them
             // would mix up the two operations without any change in the body.
             c.rotate(core::Rotation{0.5, 0.1, 0.2}, mp::RotateActionOptions(), done);
         }), "POST", "motionplanner/rotateaction",
         R"({"angle":0.5,"options":{"if_rotate_circumcircle_collide":false,"wait_after_can_rotate":false}})", moveReply,
         "12:MoveAction"},
        {"getElevatorIdList", [](KaironHttpsClient& c, Summary s) {
             // There is nothing to send, so the body is empty; over TCP the same query sends null.
             c.getElevatorIdList([s](auto& e, const std::vector<std::string>& v) { s(e, text(v)); });
         }, "GET", "motionplanner/elevatoridlist", "", R"(["e1","e2"])", "e1,e2"},
        {"getElevatorSchedulingPoses", [](KaironHttpsClient& c, Summary s) {
             c.getElevatorSchedulingPoses("E1", mp::ElevatorDoor::rear_door, [s](auto& e, const std::vector<Pose>& v) {
                 s(e, std::to_string(v.size()));
             });
         }, "GET", "motionplanner/elevatorschedulingposes", R"({"doorflag":"rear_door","elevatorID":"E1"})",
         R"([{"x":1},{"x":2}])", "2"},
        {"getPoseRelationToElevator", [](KaironHttpsClient& c, Summary s) {
             c.getPoseRelationToElevator("E1", mp::PoseToElevatorCalcFlag::calc_pose_relation_with_block,
                                         [s](auto& e, mp::PositionalRelationToElevator r) {
                                             s(e, text(static_cast<int>(r)));
                                         });
         }, "GET", "motionplanner/poserelationtoelevator",
         R"({"elevatorID":"E1","relationCalcFlag":"calc_pose_relation_with_block"})", R"("close_to_elevator")", "2"},
        {"enterElevator", moving([](KaironHttpsClient& c, auto done) {
             c.enterElevator("E2", mp::EnterElevatorActionOptions(), done);
         }), "POST", "motionplanner/enterelevator",
         R"({"elevatorID":"E2","options":{"elevator_door_flag":"front_door","elevator_stopping_yaw":"face_to_front_door","flags":[]}})",
         moveReply, "12:MoveAction"},
        {"leaveElevator", moving([](KaironHttpsClient& c, auto done) {
             mp::LeaveElevatorActionOptions options;
             // With the door timeout left unset its key is missing here, whereas the TCP row sets
             // it and expects arrive_door_timeout_in_ms.
             options.if_need_reach_milestone = false;
             c.leaveElevator("E2", Location{1, 2, 0}, options, done);
         }), "POST", "motionplanner/leaveelevator",
         R"({"elevatorID":"E2","options":{"elevator_door_flag":"front_door",)"
         R"("if_need_reach_milestone":false,"move_options":{"flags":[],"mode":0}},"target":{"x":1.0,"y":2.0,"z":0.0}})",
         moveReply, "12:MoveAction"},
        {"searchElevatorPath", flagged([](KaironHttpsClient& c, auto done) { c.searchElevatorPath("E3", 8000, done); }),
         "POST", "motionplanner/searchelevatorpath", R"({"elevatorID":"E3","timeout":8000})", "true", "true"},
        {"checkOccupied", flagged([](KaironHttpsClient& c, auto done) { c.checkOccupied(samplePose(), 3, done); }),
         "POST", "motionplanner/checkoccupied", R"({"kinds":3,"pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0}})",
         "false", "false"},
        {"recoverLocalization", moving([](KaironHttpsClient& c, auto done) {
             mp::RecoverLocalizationOptions options;
             // One option is enough to turn the options from null into an object; the movement
             // type stays unset and gets no key.
             options.max_recover_time = 30;
             c.recoverLocalization(RectangleF(0, 1, 4, 2), options, done);
         }), "POST", "motionplanner/localizationrecoveryaction",
         R"({"area":{"height":2.0,"width":4.0,"x":0.0,"y":1.0},"options":{"max_recover_time":30}})", moveReply,
         "12:MoveAction"},
        {"recoverLocalizationByDock", moving([](KaironHttpsClient& c, auto done) { c.recoverLocalizationByDock(done); }),
         "POST", "motionplanner/localizationrecoverybydockaction", "", moveReply, "12:MoveAction"},
        {"velocityControl sends the bare word", moving([](KaironHttpsClient& c, auto done) {
             // The body is a single JSON string, quotes included, as in the TCP arguments.
             c.velocityControl(mp::VelocityControlFlag::not_monitored, done);
         }), "POST", "motionplanner/velocitycontrolaction", R"("not_monitored")", moveReply, "12:MoveAction"},
        {"cancelAction", acknowledged([](KaironHttpsClient& c, auto done) { c.cancelAction(5, done); }),
         "PUT", "action/cancellation", R"({"id":5})", "", "done"},
        {"getActionStatus", [](KaironHttpsClient& c, Summary s) {
             c.getActionStatus(3, [s](auto& e, core::ActionStatus v) { s(e, text(static_cast<int>(v))); });
         }, "GET", "action/status", R"({"id":3})", R"({"code":4})", "4"},
        {"getCurrentAction", moving([](KaironHttpsClient& c, auto done) { c.getCurrentAction(done); }),
         "GET", "motionplanner/currentaction", "", moveReply, "12:MoveAction"},
        {"searchPath", [](KaironHttpsClient& c, Summary s) {
             // The colon before searchpath is part of the path and must be kept.
             c.searchPath(Location{3, 4, 0}, 2000, [s](auto& e, const mp::Path& p) { s(e, text(p)); });
         }, "POST", "motionplanner/:searchpath", R"({"target":{"x":3.0,"y":4.0,"z":0.0},"timeout":2000})",
         R"({"path_points":[[0,0],[3,4]]})", "2"},
        {"searchPathByRemote sends the map pose twice", [](KaironHttpsClient& c, Summary s) {
             // Even this large nested body goes out with GET. It equals the TCP arguments,
             // including the pose sent twice.
             c.searchPathByRemote(Location{0, 0, 0}, Location{3, 4, 0}, sampleResource(),
                                  [s](auto& e, const mp::RemotePathFinderResult& r) {
                                      s(e, text(r.path) + ":" + text(static_cast<int>(r.result_type)));
                                  });
         }, "GET", "motionplanner/pathbyremote",
         R"({"begin":{"x":0.0,"y":0.0,"z":0.0},"end":{"x":3.0,"y":4.0,"z":0.0},)"
         R"("eyeshot_map":{"dimension_x":2,"dimension_y":1,"map_data":"","real_x":1.0,"real_y":-2.0,"resolution":0.5,"timestamp":7},)"
         R"("eyeshot_map_pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"map_is_update":true,)"
         R"("robot_pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0}})",
         R"({"path_points":[[1,2]],"result_type":"RemotePathFinderResultTypeSuccess"})", "1:1"},
        {"cancelRemotePathFinder", flagged([](KaironHttpsClient& c, auto done) { c.cancelRemotePathFinder(done); }),
         "GET", "motionplanner/cancelremotepathfinder", "", "true", "true"},
        {"setMovementEnable sends a bare boolean with GET", flagged([](KaironHttpsClient& c, auto done) {
             // The body is the bare word false, not an object with a value key as over TCP, and
             // the method is GET although the call changes a setting.
             c.setMovementEnable(false, done);
         }), "GET", "motionplanner/setmovementenable", "false", "true", "true"},
        {"getMovementEnable", flagged([](KaironHttpsClient& c, auto done) { c.getMovementEnable(done); }),
         "GET", "motionplanner/getmovementenable", "", "false", "false"},
        {"pauseAction", acknowledged([](KaironHttpsClient& c, auto done) { c.pauseAction(5, done); }),
         "PUT", "action/pause", R"({"id":5})", "", "done"},
        {"resumeAction", acknowledged([](KaironHttpsClient& c, auto done) { c.resumeAction(5, done); }),
         "PUT", "action/resumption", R"({"id":5})", "", "done"},
        {"setVelocity", acknowledged([](KaironHttpsClient& c, auto done) { c.setVelocity(9, 0.5f, -0.25f, 1, done); }),
         "PUT", "action/setvelocity", R"({"id":9,"omega":1.0,"vx":0.5,"vy":-0.25})", "", "done"},
        {"enumSupportedMotionStrategies", [](KaironHttpsClient& c, Summary s) {
             c.enumSupportedMotionStrategies([s](auto& e, const std::vector<std::string>& v) { s(e, text(v)); });
         }, "GET", "motionplanner/motionstrategies", "", R"(["careful","fast"])", "careful,fast"},
        {"moveToTag without a target pose", moving([](KaironHttpsClient& c, auto done) {
             core::VisualTagPose tag;
             tag.tagIds = {3};
             // Leaves out the target key just as TCP does, so a missing target differs from a pose
             // of zeros.
             c.moveToTag(tag, boost::none, done);
         }), "POST", "motionplanner/movetotag",
         R"({"tagPose":{"pose":{"pitch":0.0,"roll":0.0,"x":0.0,"y":0.0,"yaw":0.0,"z":0.0},"tagIds":[3]}})", moveReply,
         "12:MoveAction"},
        {"moveToTag with a target pose", moving([](KaironHttpsClient& c, auto done) {
             // The opposite pair of inputs: an empty tag, sent with tagIds as [], and a target
             // marked "optional": true.
             c.moveToTag(core::VisualTagPose(), samplePose(), done);
         }), "POST", "motionplanner/movetotag",
         R"({"tagPose":{"pose":{"pitch":0.0,"roll":0.0,"x":0.0,"y":0.0,"yaw":0.0,"z":0.0},"tagIds":[]},)"
         R"("targetPoseToTag":{"optional":true,"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0}})",
         moveReply, "12:MoveAction"},
        {"backupAfterMoveToTag", moving([](KaironHttpsClient& c, auto done) {
             mp::BackFromTagOptions options;
             // Only the distance is set, yet backup_mode 0 is expected beside it, since the mode
             // is not an optional field.
             options.backup_distance = 0.5f;
             c.backupAfterMoveToTag(options, done);
         }), "POST", "motionplanner/backupaftermovetotag", R"({"options":{"backup_distance":0.5,"backup_mode":0}})",
         moveReply, "12:MoveAction"},
        {"doTaskDispatch without end points", [](KaironHttpsClient& c, Summary s) {
             // Dispatch uses GET with a body; unset end points are left out of it and the pass
             // point loses its z.
             c.doTaskDispatch(boost::none, {{1, 2, 5}}, boost::none, [s](auto& e, const std::vector<Location>& v) {
                 s(e, std::to_string(v.size()));
             });
         }, "GET", "motionplanner/dispatchresult", R"({"passpoints":[[1.0,2.0]]})", "[[1,2],[3,4]]", "2"},
        {"doTaskDispatch with a start point only", [](KaironHttpsClient& c, Summary s) {
             // Start and end are independent of each other: a start alone is sent without an
             // endpoint key, while the empty pass points are still written as null.
             c.doTaskDispatch(Location{1, 2, 0}, {}, boost::none, [s](auto& e, const std::vector<Location>& v) {
                 s(e, std::to_string(v.size()));
             });
         }, "GET", "motionplanner/dispatchresult",
         R"({"passpoints":null,"startpoint":{"optional":true,"x":1.0,"y":2.0,"z":0.0}})", "[]", "0"},
    };
    return cases;
}

TEST(KaironHttpsClientActionRoutes, each_operation_sends_its_method_path_and_body_and_decodes_its_reply)
{
    expectRouteCases(actionRoutes());
}

// Covers enum values without a wire word. Each row gives a name, the call and the text "value",
// the same message that the TCP test below expects from its std::invalid_argument. The rows also
// receive a function to call from their callback, which makes a callback that runs visible to the
// helper.
TEST(KaironHttpsClientActionRoutes, a_word_outside_its_table_is_refused_before_a_request)
{
    expectRefusedBeforeRequest({
        {"getElevatorSchedulingPoses door 2", [](KaironHttpsClient& c, RestCalled called) {
             // The cast builds an enum value that has no word. The callback takes auto& for both
             // parameters, which also binds to const results, so one form fits each result type in
             // these rows.
             c.getElevatorSchedulingPoses("E1", mp::ElevatorDoor(2), [called](auto&, auto&) { called(); });
         }, "value"},
        {"enterElevator door 2", [](KaironHttpsClient& c, RestCalled called) {
             mp::EnterElevatorActionOptions options;
             // The bad value sits inside the options here, so the refusal has to come from
             // encoding a nested field, not just a direct argument.
             options.elevator_door_flag = mp::ElevatorDoor(2);
             c.enterElevator("E1", options, [called](auto&, auto&) { called(); });
         }, "value"},
        {"leaveElevator door 5", [](KaironHttpsClient& c, RestCalled called) {
             mp::LeaveElevatorActionOptions options;
             options.elevator_door_flag = mp::ElevatorDoor(5);
             c.leaveElevator("E1", Location{}, options, [called](auto&, auto&) { called(); });
         }, "value"},
        {"velocityControl flag 2", [](KaironHttpsClient& c, RestCalled called) {
             c.velocityControl(mp::VelocityControlFlag(2), [called](auto&, auto&) { called(); });
         }, "value"},
    });
}

// An operation whose encoder refuses an argument.
struct CountedRefusal {
    const char* name;
    // Takes the counter as an argument so that the rows can be built before it exists; each row
    // then makes its own callback of the right result type.
    std::function<void(KaironTcpClient&, std::atomic<int>& calls)> call;
};

// Makes a callback that only counts its runs, whatever the error code or result. The counter is
// held by reference, so all rows add to the same one, and it is atomic because a callback need not
// run on the test's thread.
template <typename T>
KaironCallback<T> counting(std::atomic<int>& calls)
{
    return [&calls](const boost::system::error_code&, const T&) { ++calls; };
}

// Refuses bad arguments on a live connection and then proves that nothing of them was left behind.
// The rows run on one client, so anything a refused call had queued would still be there when the
// final request is sent.
TEST(KaironTcpClientActionCommands, a_word_outside_its_table_is_refused_before_anything_is_sent)
{
    const std::vector<CountedRefusal> cases = {
        {"getElevatorSchedulingPoses door 2", [](KaironTcpClient& c, std::atomic<int>& calls) {
             c.getElevatorSchedulingPoses("E1", mp::ElevatorDoor(2), counting<std::vector<Pose>>(calls));
         }},
        {"getPoseRelationToElevator flag 2", [](KaironTcpClient& c, std::atomic<int>& calls) {
             c.getPoseRelationToElevator("E1", mp::PoseToElevatorCalcFlag(2),
                                         counting<mp::PositionalRelationToElevator>(calls));
         }},
        {"velocityControl flag 2", [](KaironTcpClient& c, std::atomic<int>& calls) {
             c.velocityControl(mp::VelocityControlFlag(2), counting<MoveActionInfo>(calls));
         }},
        {"enterElevator door -1", [](KaironTcpClient& c, std::atomic<int>& calls) {
             mp::EnterElevatorActionOptions options;
             // Values below the range are tried as well as values above it, so a check for an
             // upper limit alone would not pass.
             options.elevator_door_flag = mp::ElevatorDoor(-1);
             c.enterElevator("E1", options, counting<MoveActionInfo>(calls));
         }},
        {"enterElevator stopping yaw 3", [](KaironTcpClient& c, std::atomic<int>& calls) {
             mp::EnterElevatorActionOptions options;
             // The door keeps its valid default here, so the stopping yaw alone must cause the
             // refusal.
             options.elevator_stopping_yaw = mp::ElevatorStoppingYaw(3);
             c.enterElevator("E1", options, counting<MoveActionInfo>(calls));
         }},
        {"leaveElevator door 5", [](KaironTcpClient& c, std::atomic<int>& calls) {
             mp::LeaveElevatorActionOptions options;
             options.elevator_door_flag = mp::ElevatorDoor(5);
             c.leaveElevator("E1", Location{}, options, counting<MoveActionInfo>(calls));
         }},
    };
    pilotdeck::test::FakeRobot robot;
    // The later request is the only command given a reply in this test.
    robot.on("getmovementenable", pilotdeck::test::FakeRobot::reply(Json::Value(true)));
    // The robot is declared before the client, so the client is destroyed first and does not
    // outlive the robot it is connected to.
    auto client = connectedClient(robot);
    std::atomic<int> calls{0};
    for (const CountedRefusal& c : cases) {
        // The refusal must be thrown out of the call itself, not reported through the callback. A
        // call that returns normally is recorded as a failure by name, and the loop goes on with
        // the next row.
        try {
            c.call(*client, calls);
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const std::invalid_argument& error) {
            // The message is compared too, so an std::invalid_argument thrown for some other
            // reason would not count as this refusal.
            EXPECT_STREQ(error.what(), "value") << c.name;
        }
    }
    // A later request goes through, so the refused ones were never queued.
    std::promise<bool> later;
    // The lambda refers to the local promise, which stays in place while the line below waits for
    // the answer.
    client->getMovementEnable([&](const boost::system::error_code&, bool v) { later.set_value(v); });
    EXPECT_TRUE(getWithin(later.get_future(), "getMovementEnable after the refusals"));
    // Stops the test if no request arrived, before the recorded list is read.
    ASSERT_TRUE(robot.waitForRequests(1));
    const std::vector<Json::Value> requests = robot.requests();
    // Exactly one request for five refusals and one valid call. This has to be an ASSERT because
    // the next line reads element 0.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["command"].asString(), "getmovementenable");
    // No callback ran for the refused calls: the caller learns of the refusal from the exception
    // alone and must not wait for a callback after it.
    EXPECT_EQ(calls.load(), 0);
}

} // namespace
} // namespace vemo::robot_platforms::detail::action_commands_test
