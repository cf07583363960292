/*
 * Checks the auxiliary commands of KaironTcpClient and KaironHttpsClient: what they send for a
 * call and how they decode the answer. Table rows hold a call that reports through a Summary
 * callback, the expected request, the raw reply and the text the callback should produce, and the
 * shared runners expectCommandCases and expectRouteCases work through them. Small adapters turn
 * the typed callbacks of the clients into that text. Two more tests script a FakeRobot directly,
 * one for replies that cannot be read and one for the byte layout of key frames. The two clients
 * can expect different reply shapes for the same operation: corridor lines arrive as a blob over
 * TCP and as an array of objects over HTTPS.
 */
#include "robot_platforms/detail/kairon_auxiliary_commands.h"

#include "core/action_status.h"
#include "system/codec/byte_blob.h"
#include "core/key_frame_pose.h"
#include "core/lidar_auto_tweak.h"
#include "core/line.h"
#include "core/movement_difference.h"
#include "core/timed_pose.h"
#include "core/weighted_pose.h"
#include "features/motion_planner/action_options.h"
#include "features/system_resource/lidar_extrinsic_calibration_data.h"
#include "message/depth_camera/depth_cam_image_feature.h"
#include "message/depth_camera/depth_camera_info.h"
#include "sdk/robot_platforms/detail/kairon_command_cases.h"
#include "sdk/robot_platforms/detail/kairon_route_cases.h"
#include "service/auxiliary_event_info.h"
#include "service/auxiliary_location_info.h"
#include "service/auxiliary_mapping_status.h"

#include <cstring>
#include <deque>

// Its own namespace: the test files beside it have texts of the same name.
namespace vemo::robot_platforms::detail::auxiliary_commands_test {
namespace {

namespace dc = message::depth_camera;
namespace mp = features::motion_planner;
using detail::text;
using pilotdeck::test::compactJson;
using DepthCameraInfos = std::map<std::string, dc::DepthCameraInfo>;

// Text of a default Pose, with sorted member names and reals spelled 0.0.
constexpr const char* zeroPoseJson = R"({"pitch":0.0,"roll":0.0,"x":0.0,"y":0.0,"yaw":0.0,"z":0.0})";
// Text of poseX(1); it differs from zeroPoseJson in x alone, which lets a case tell two poses
// apart.
constexpr const char* poseX1Json = R"({"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.0,"z":0.0})";

Pose poseX(double x)
{
    Pose pose;
    pose.x = x;
    return pose;
}

// Joins the overloads taken from detail, so that one name formats every field in the cases. A
// float prints six decimals, so 2.5 becomes "2.500000".
std::string text(float value) { return std::to_string(value); }

// Expected texts built from pieces outlive the table that points at them.
const char* keep(std::string text)
{
    // A deque leaves existing elements in place when one is added at its end, so pointers handed
    // out earlier stay valid. A vector could move its strings while growing and leave the table
    // with dangling pointers.
    static std::deque<std::string> kept;
    return kept.emplace_back(std::move(text)).c_str();
}

// Two corridor lines as the robot sends them: {"lines": blob of 20-byte records}.
const char* corridorReply()
{
    // Static, so the pointer returned below stays valid after the function ends. The text is built
    // once.
    static const std::string reply = [] {
        // The first line carries the values that the case reads back, and the second is a default
        // one that makes the count 2. Together they give the expected "2:2.500000#7".
        core::Line first;
        first.endX = 2.5f;
        first.id = 7;
        Json::Value out;
        out["lines"] = core::toJson(std::vector<core::Line>{first, core::Line{}});
        return compactJson(out);
    }();
    return reply.c_str();
}

// Both tables use this reply. Its three encoded bytes must come back as a depthData of size 3,
// hence "front:3".
const char* depthFeaturesReply()
{
    static const std::string reply =
        R"([{"cameraDesp":"front","depthData":)" + compactJson(core::encodeByteBlob({1, 2, 3})) + "}]";
    return reply.c_str();
}

// An identity matrix with x in row 0, column 3. Eigen stores matrices column by column by default,
// so this entry is number 12 in memory, counted from 0, but number 3 when written row by row. A
// matrix sent in the wrong order is therefore easy to see.
Eigen::Matrix4d translatedX(double x)
{
    Eigen::Matrix4d m = Eigen::Matrix4d::Identity();
    m(0, 3) = x;
    return m;
}

// The other options stay unset, and the expected requests show that unset options are left out of
// the JSON.
mp::RecoverLocalizationOptions movementOnly(mp::RecoverLocalizationMovement movement)
{
    mp::RecoverLocalizationOptions options;
    options.recover_movement_type = movement;
    return options;
}


// The caller has to name T, since it cannot be deduced from the Summary. The cast to int lets
// scoped enums print as their number, and s is captured by value because the callback can run
// after this function has returned.
template <typename T>
auto asNumber(Summary s)
{
    return [s](const boost::system::error_code& e, const T& v) { s(e, std::to_string(static_cast<int>(v))); };
}
// Gives "true" or "false", whichever form the reply used to say it.
auto asBool(Summary s)
{
    return [s](const boost::system::error_code& e, bool v) { s(e, text(v)); };
}
// For operations with no result. It reports "done" even when e holds an error, so the text alone
// does not prove success; the error code has to be looked at too.
auto asDone(Summary s)
{
    return [s](const boost::system::error_code& e) { s(e, "done"); };
}

// Columns are the case name, the call, the request word, the argument text, the reply text and the
// expected summary. Argument texts assembled at run time go through keep, as the row holds on to
// them after the expression ends.
const std::vector<CommandCase>& auxiliaryCases()
{
    static const std::vector<CommandCase> cases = {
        {"beginLidarAutoTweak", [](KaironTcpClient& c, Summary s) {
             // The reply is a bare number that becomes the enum, and asNumber turns it back into
             // "2".
             c.beginLidarAutoTweak(asNumber<core::LidarAutoTweakRequestResult>(s));
         }, "beginlidarautotweak", "null", "2", "2"},
        {"getLidarAutoTweakStatus", [](KaironTcpClient& c, Summary s) {
             c.getLidarAutoTweakStatus(asNumber<core::LidarAutoTweakStatus>(s));
         }, "getlidarautotweakstatus", "null", "3", "3"},
        {"acceptLidarTweakResult", [](KaironTcpClient& c, Summary s) { c.acceptLidarTweakResult(asBool(s)); },
         "acceptlidartweakresult", "null", R"({"code":1})", "true"},
        {"resetLidarTweakResult", [](KaironTcpClient& c, Summary s) { c.resetLidarTweakResult(asDone(s)); },
         "resetlidartweakresult", "null", "{}", "done"},
        {"cancelLidarTweak", [](KaironTcpClient& c, Summary s) { c.cancelLidarTweak(asDone(s)); },
         "cancellidartweak", "null", "{}", "done"},
        {"getCorridorBoundaries sends reals", [](KaironTcpClient& c, Summary s) {
             // The first parameter is min_length and the second max_distance, the reverse of their
             // order in the sorted JSON. With 1.5 and 0.25 a swap would be noticed.
             c.getCorridorBoundaries(1.5f, 0.25f, [s](auto& e, const std::vector<core::Line>& lines) {
                 // Using at rather than an index makes an empty list throw instead of reading past
                 // its end.
                 s(e, std::to_string(lines.size()) + ":" + text(lines.at(0).endX) + "#" + text(lines.at(0).id));
             });
         }, "getcorridorboundaries", R"({"max_distance":0.25,"min_length":1.5})", corridorReply(), "2:2.500000#7"},
        {"getCorridorBoundaries sends whole limits as reals", [](KaironTcpClient& c, Summary s) {
             // Whole limits must still go out as 2.0 and 0.0, not as 2 and 0. The empty blob in
             // the reply decodes to no lines, so the callback looks at the size alone.
             c.getCorridorBoundaries(2.0f, 0.0f, [s](auto& e, const std::vector<core::Line>& lines) {
                 s(e, std::to_string(lines.size()));
             });
         }, "getcorridorboundaries", R"({"max_distance":0.0,"min_length":2.0})", R"({"lines":""})", "0"},
        {"lidarExtrinsicCalibrationStart", [](KaironTcpClient& c, Summary s) {
             c.lidarExtrinsicCalibrationStart(asDone(s));
         }, "lidarextrinsiccalibrationstart", "null", "{}", "done"},
        {"lidarExtrinsicCalibrationDone", [](KaironTcpClient& c, Summary s) {
             // One list has an entry and the other is empty, so exchanging them would turn the
             // leading "1,0" into "0,1".
             c.lidarExtrinsicCalibrationDone(
                 [s](auto& e, const features::system_resource::LidarExtrinsicCalibrationData& d) {
                     // The reply gives x as 1 and y as 2; reading y shows that the two coordinates
                     // are not mixed up.
                     s(e, std::to_string(d.tlklkp.size()) + "," + std::to_string(d.tbkbkp.size()) + ":" +
                              text(d.tlklkp.at(0).positionDifference.y()) + "," +
                              text(d.tlklkp.at(0).angularDifference));
                 });
         }, "lidarextrinsiccalibrationdone", "null",
         R"({"tlklkp":[{"positionDifference":{"x":1,"y":2},"angularDifference":0.5}],"tbkbkp":[]})",
         "1,0:2.000000,0.500000"},
        {"getMappingStatus", [](KaironTcpClient& c, Summary s) {
             c.getMappingStatus(asNumber<service::AuxiliaryMappingStatus>(s));
         }, "getmappingstatus", "null", "2", "2"},
        {"setMappingStatus sends the number", [](KaironTcpClient& c, Summary s) {
             // The status is sent as its underlying number, not as a name.
             c.setMappingStatus(service::AuxiliaryMappingStatus(1), asBool(s));
         }, "setmappingstatus", R"({"status":1})", "true", "true"},
        {"makeObservation sends the timestamp as text", [](KaironTcpClient& c, Summary s) {
             // The timestamp leaves as the string "42". A 64-bit value kept in a JSON number can
             // lose digits in readers that store numbers as doubles, which are exact only up to 2
             // to the power of 53.
             core::TimedPose pose;
             pose.timestamp = 42;
             c.makeObservation(pose, asDone(s));
         }, "makeobservation", keep(std::string(R"({"pose":{"pose":)") + zeroPoseJson + R"(,"timestamp":"42"}})"),
         "{}", "done"},
        {"makeKeyFrameObservation sends 64-bit id and timestamp as text", [](KaironTcpClient& c, Summary s) {
             core::KeyFramePose pose;
             // The largest unsigned 64-bit value, 2 to the power of 64 minus 1. It would not
             // survive a trip through a signed integer or a double, so the text must hold all
             // twenty digits.
             pose.id = 18446744073709551615ull;
             pose.timestamp = 9;
             pose.pose = poseX(1);
             c.makeKeyFrameObservation(pose, asDone(s));
         }, "makekeyframeobservation",
         keep(std::string(R"({"pose":{"id":"18446744073709551615","pose":)") + poseX1Json + R"(,"timestamp":"9"}})"),
         "{}", "done"},
        {"updatePose without pairs sends an empty array", [](KaironTcpClient& c, Summary s) {
             // No pairs must give [] and not null. A default Json::Value is null, so the encoder
             // has to begin with an array even when it adds nothing to it.
             c.updatePose({}, asBool(s));
         }, "updatepose", R"({"poses":[]})", "true", "true"},
        {"updatePose sends first and second of each pair", [](KaironTcpClient& c, Summary s) {
             // The two poses differ, so exchanging first and second would change the request. The
             // reply shows the other form a flag can take: {"code":0} means false here, as
             // {"code":1} means true for acceptLidarTweakResult.
             c.updatePose({{poseX(1), Pose{}}}, asBool(s));
         }, "updatepose",
         keep(std::string(R"({"poses":[{"first":)") + poseX1Json + R"(,"second":)" + zeroPoseJson + "}]}"),
         R"({"code":0})", "false"},
        {"updateKeyFramePose without frames sends an empty blob", [](KaironTcpClient& c, Summary s) {
             // Key frames travel as a blob one level deeper, under "key_frame_poses", and no
             // frames gives an empty string there rather than an empty array.
             c.updateKeyFramePose({}, asBool(s));
         }, "updatekeyframepose", R"({"poses":{"key_frame_poses":""}})", "true", "true"},
        {"queryLocalization", [](KaironTcpClient& c, Summary s) {
             // The pose in the reply has x and nothing else, so decoding must accept a pose with
             // members left out.
             c.queryLocalization([s](auto& e, const std::vector<core::WeightedPose>& poses) {
                 s(e, std::to_string(poses.size()) + ":" + std::to_string(poses.at(0).pose.x) + "@" +
                          text(poses.at(0).weight));
             });
         }, "querylocalization", "null", R"([{"pose":{"x":1},"weight":0.5}])", "1:1.000000@0.500000"},
        {"getAuxiliaryLocationInfo reads the timestamp from text", [](KaironTcpClient& c, Summary s) {
             // The timestamp comes as text and needs more than 32 bits, so a narrower conversion
             // would change the digits in the summary.
             c.getAuxiliaryLocationInfo([s](auto& e, const service::AuxiliaryLocationInfo& info) {
                 s(e, std::to_string(info.current_pose.timestamp) + "," + std::to_string(info.current_pose.pose.x) +
                          "," + text(info.quality) + "," + text(info.has_event) + "," + text(info.pose_type));
             });
         }, "getauxiliarylocationinfo", "null",
         R"({"current_pose":{"pose":{"x":2},"timestamp":"12345678901234"},"quality":0.75,"has_event":true,"pose_type":3})",
         "12345678901234,2.000000,0.750000,true,3"},
        {"getAuxiliaryEvents keeps the data unread", [](KaironTcpClient& c, Summary s) {
             // The data member differs by event, so it is handed over as raw JSON. Writing it out
             // again must give the same nested text.
             c.getAuxiliaryEvents([s](auto& e, const std::vector<service::AuxiliaryEventInfo>& events) {
                 s(e, std::to_string(events.size()) + ":" + text(events.at(0).type) + "=" +
                          compactJson(events.at(0).data));
             });
         }, "getauxiliaryevents", "null", R"([{"type":4,"data":{"k":[1,"a"]}}])", R"(1:4={"k":[1,"a"]})"},
        {"getDepthCameraFeatures", [](KaironTcpClient& c, Summary s) {
             c.getDepthCameraFeatures([s](auto& e, const std::vector<dc::DepthCamImageFeature>& features) {
                 s(e, features.at(0).cameraDesp + ":" + std::to_string(features.at(0).depthData.size()));
             });
         }, "getdepthcamerafeatures", "null", depthFeaturesReply(), "front:3"},
        {"getDepthCameraInfos reads the map under payload", [](KaironTcpClient& c, Summary s) {
             // The cameras are not at the top level of the reply but in an object under "payload",
             // keyed by camera name.
             c.getDepthCameraInfos([s](auto& e, const DepthCameraInfos& infos) {
                 const dc::DepthCameraInfo& front = infos.at("front");
                 // Entry 3 of the sixteen numbers is 5. Read row by row it lands in row 0, column
                 // 3; read column by column it would land in row 3, column 0. Checking both places
                 // settles the order.
                 s(e, std::to_string(infos.size()) + ":" + front.manufacturer + "," + text(front.depthFrameWidth) +
                          "," + std::to_string(front.extrinsics(0, 3)) + "," + std::to_string(front.extrinsics(3, 0)));
             });
         }, "getdepthcamerainfos", "null",
         R"({"payload":{"front":{"manufacturer":"m","depthFrameWidth":640,)"
         R"("extrinsics":[1,0,0,5,0,1,0,0,0,0,1,0,0,0,0,1]}}})",
         "1:m,640,5.000000,0.000000"},
        {"setDepthCameraExtrinsics sends each matrix row by row", [](KaironTcpClient& c, Summary s) {
             // The matrix of "front" has its 5.0 as the fourth number, which is where a row by row
             // walk puts it. The cameras are given with "rear" first but sent with "front" first,
             // as the names are sorted.
             c.setDepthCameraExtrinsics({{"rear", Eigen::Matrix4d::Identity()}, {"front", translatedX(5)}}, asBool(s));
         }, "setdepthcameraextrinsics",
         R"({"payload":{"front":[1.0,0.0,0.0,5.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0],)"
         R"("rear":[1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0]}})",
         "true", "true"},
        {"setDepthCameraExtrinsics without cameras sends a null payload", [](KaironTcpClient& c, Summary s) {
             // An empty camera map becomes null, unlike the empty pair list of updatePose, which
             // becomes [].
             c.setDepthCameraExtrinsics({}, asBool(s));
         }, "setdepthcameraextrinsics", R"({"payload":null})", "true", "true"},
        {"recoverLocalizationByManual with empty options sends null", [](KaironTcpClient& c, Summary s) {
             // With no option set, "options" is still present but null, and the area is sent in
             // full.
             c.recoverLocalizationByManual(RectangleF(1, 2, 3, 4), {}, asDone(s));
         }, "recoverlocalizationbymanual", keep(std::string(R"({"area":)") + rectangleJson + R"(,"options":null})"),
         "{}", "done"},
        {"recoverLocalizationByManual with only the movement", [](KaironTcpClient& c, Summary s) {
             // One option set is enough to turn "options" into an object, and it holds just that
             // member. The movement goes out by name, not by number.
             c.recoverLocalizationByManual(RectangleF(1, 2, 3, 4),
                                           movementOnly(mp::RecoverLocalizationMovement::RotateOnly), asDone(s));
         }, "recoverlocalizationbymanual",
         keep(std::string(R"({"area":)") + rectangleJson + R"(,"options":{"recover_movement_type":"RotateOnly"}})"),
         "{}", "done"},
        {"recoverLocalizationByManual with an unnamed movement", [](KaironTcpClient& c, Summary s) {
             // A movement without a name is not refused: the value 7 is sent as "Unknown", and the
             // time limit set next to it is still included.
             mp::RecoverLocalizationOptions options = movementOnly(mp::RecoverLocalizationMovement(7));
             options.max_recover_time = 30;
             c.recoverLocalizationByManual(RectangleF(1, 2, 3, 4), options, asDone(s));
         }, "recoverlocalizationbymanual",
         keep(std::string(R"({"area":)") + rectangleJson +
          R"(,"options":{"max_recover_time":30,"recover_movement_type":"Unknown"}})"),
         "{}", "done"},
        {"getManualRelocalizationStatus", [](KaironTcpClient& c, Summary s) {
             // The request word is not spelled like the method, and the robot is scripted by that
             // word, so keep it letter for letter. The status is read from "code" inside an
             // object.
             c.getManualRelocalizationStatus(asNumber<core::ActionStatus>(s));
         }, "getmanualrelocalizaitonstatus", "null", R"({"code":4})", "4"},
        {"abortManualRelocalization", [](KaironTcpClient& c, Summary s) { c.abortManualRelocalization(asDone(s)); },
         "abortmanualrelocalizaiton", "null", "{}", "done"},
    };
    return cases;
}

// One test covers the whole table, so a new command needs a row there and no test of its own.
TEST(KaironTcpClientAuxiliaryCommands, each_operation_sends_its_word_and_args_and_decodes_its_reply)
{
    expectCommandCases(auxiliaryCases());
}

// The error value and the default result's text a call completes with.
std::string outcomeOf(pilotdeck::test::FakeRobot& robot, KaironTcpClient& client, const char* word,
                      const char* reply, const std::function<void(KaironTcpClient&, Summary)>& call)
{
    // The reply must be in place before the call is made, because the robot answers according to
    // what is scripted for the word.
    robot.on(word, pilotdeck::test::FakeRobot::reply(pilotdeck::test::parseJson(reply)));
    // Carries the outcome from the callback to the waiting test. A promise can be set once, so a
    // call that completed twice would raise an error here.
    std::promise<std::string> outcome;
    call(client, [&](const boost::system::error_code& error, const std::string& result) {
        // Error value and result are joined by a bar: "0|true" is a success with true, and "9|0"
        // is error 9 with a default result.
        outcome.set_value(std::to_string(error.value()) + "|" + result);
    });
    // Waiting here also keeps the promise in scope while the callback, which refers to it, has yet
    // to run.
    return getWithin(outcome.get_future(), word);
}

TEST(KaironTcpClientAuxiliaryCommands, unreadable_replies_complete_with_parse_error_and_default_result)
{
    pilotdeck::test::FakeRobot robot;
    // Both calls below share this connection, so the second one also shows that an unreadable
    // reply leaves the client usable.
    auto client = connectedClient(robot);
    // A bare 4 is valid JSON but not the object with "code" that this command expects. The
    // callback must still run, with the parse error and a status of 0 instead of 4.
    EXPECT_EQ(outcomeOf(robot, *client, "getmanualrelocalizaitonstatus", "4",
                        [](KaironTcpClient& c, Summary s) {
                            c.getManualRelocalizationStatus(asNumber<core::ActionStatus>(s));
                        }),
              "9|0");
    // Here "payload" is a number where a map of cameras is needed, so the result has to be an
    // empty map.
    EXPECT_EQ(outcomeOf(robot, *client, "getdepthcamerainfos", R"({"payload":5})",
                        [](KaironTcpClient& c, Summary s) {
                            c.getDepthCameraInfos([s](auto& e, const DepthCameraInfos& infos) {
                                s(e, std::to_string(infos.size()));
                            });
                        }),
              "9|0");
}

// Reads eight bytes with the lowest first: byte i is shifted left by 8 times i, so 08 07 06 05 04
// 03 02 01 gives 0x0102030405060708. Each byte is widened before the shift, as a shift by 32 or
// more would be undefined on an int. An offset with fewer than eight bytes after it throws through
// at.
uint64_t littleEndianAt(const std::vector<uint8_t>& bytes, std::size_t offset)
{
    uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value |= static_cast<uint64_t>(bytes.at(offset + i)) << (8 * i);
    return value;
}

TEST(KaironTcpClientAuxiliaryCommands, key_frames_travel_as_64_byte_little_endian_records)
{
    pilotdeck::test::FakeRobot robot;
    auto client = connectedClient(robot);
    core::KeyFramePose first;
    // All eight bytes differ, so a reversed or partly swapped byte order would give another
    // number.
    first.id = 0x0102030405060708ull;
    first.timestamp = 77;
    // The values -2.5 and 0.25 have exact binary forms, so the doubles can be compared for
    // equality further down.
    first.pose = poseX(-2.5);
    first.pose.roll = 0.25;
    core::KeyFramePose second;
    // Differs from the first id, so finding it at offset 64 shows where the second record starts.
    second.id = 3;
    EXPECT_EQ(outcomeOf(robot, *client, "updatekeyframepose", "true",
                        [&](KaironTcpClient& c, Summary s) { c.updateKeyFramePose({first, second}, asBool(s)); }),
              "0|true");

    // Stops the test if no request was recorded, since back() on an empty list would be undefined.
    ASSERT_TRUE(robot.waitForRequests(1));
    const Json::Value args = robot.requests().back()["args"];
    // Comparing the full list of member names also rules out extra members. These checks are
    // assertions because the lookups after them depend on the names.
    ASSERT_EQ(args.getMemberNames(), std::vector<std::string>{"poses"});
    ASSERT_EQ(args["poses"].getMemberNames(), std::vector<std::string>{"key_frame_poses"});
    const std::vector<uint8_t> bytes = core::decodeByteBlob(args["poses"]["key_frame_poses"]);
    // Two records of 64 bytes make 128. The reads below would run past the end of a shorter blob.
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(littleEndianAt(bytes, 0), first.id);
    EXPECT_EQ(littleEndianAt(bytes, 8), first.timestamp);
    double x = 0;
    double roll = 0;
    // A record starts with the id at 0 and the timestamp at 8; x follows at 16, and roll fills the
    // last eight bytes from 56 to 63.
    const uint64_t xBits = littleEndianAt(bytes, 16);
    const uint64_t rollBits = littleEndianAt(bytes, 56);
    // Copying the bits turns the integer back into a double without breaking the aliasing rules,
    // which a pointer cast would do.
    std::memcpy(&x, &xBits, sizeof x);
    std::memcpy(&roll, &rollBits, sizeof roll);
    EXPECT_EQ(x, -2.5);
    EXPECT_EQ(roll, 0.25);
    EXPECT_EQ(littleEndianAt(bytes, 64), second.id);
}

// Columns are the case name, the call, the HTTP method, the path, the body, the reply and the
// expected summary. An empty body means that the request has none, and an empty reply is enough
// for operations that report just "done".
const std::vector<RouteCase>& auxiliaryRoutes()
{
    using Rest = KaironHttpsClient;
    static const std::vector<RouteCase> cases = {
        {"beginLidarAutoTweak", [](Rest& c, Summary s) {
             // Start and cancel share one path and differ by method, POST against DELETE, so the
             // method is part of what identifies the operation.
             c.beginLidarAutoTweak(asNumber<core::LidarAutoTweakRequestResult>(s));
         }, "POST", "lidar/auto_tweak", "", "2", "2"},
        {"getLidarAutoTweakStatus", [](Rest& c, Summary s) {
             c.getLidarAutoTweakStatus(asNumber<core::LidarAutoTweakStatus>(s));
         }, "GET", "lidar/auto_tweak/status", "", "3", "3"},
        {"acceptLidarTweakResult", [](Rest& c, Summary s) { c.acceptLidarTweakResult(asBool(s)); },
         "PUT", "lidar/auto_tweak:accept", "", "true", "true"},
        {"resetLidarTweakResult", [](Rest& c, Summary s) { c.resetLidarTweakResult(asDone(s)); },
         "PUT", "lidar/auto_tweak:reset", "", "", "done"},
        {"cancelLidarTweak", [](Rest& c, Summary s) { c.cancelLidarTweak(asDone(s)); },
         "DELETE", "lidar/auto_tweak", "", "", "done"},
        {"getCorridorBoundaries sends the limits as numbers", [](Rest& c, Summary s) {
             // The reply is an array of objects with "startp" and "endp", not a blob; endX is
             // taken from x of "endp", which gives 2.5. The limits keep their parameter order,
             // min_length before max_distance.
             c.getCorridorBoundaries(0.5f, 2.0f, [s](auto& e, const std::vector<core::Line>& lines) {
                 s(e, std::to_string(lines.size()) + ":" + text(lines.at(0).endX));
             });
         }, "POST", "systemresource/:search_boundaries", R"({"max_distance":2.0,"min_length":0.5})",
         R"([{"id":7,"startp":{"x":0,"y":0},"endp":{"x":2.5,"y":0}}])", "1:2.500000"},
        {"getMappingStatus", [](Rest& c, Summary s) {
             c.getMappingStatus(asNumber<service::AuxiliaryMappingStatus>(s));
         }, "GET", "dbowrelocalization/mapping_status", "", "2", "2"},
        {"setMappingStatus on the path it is read from", [](Rest& c, Summary s) {
             // Reading and writing the status use the same path, with GET for one and PUT for the
             // other.
             c.setMappingStatus(service::AuxiliaryMappingStatus(1), asBool(s));
         }, "PUT", "dbowrelocalization/mapping_status", R"({"status":1})", "true", "true"},
        {"makeObservation", [](Rest& c, Summary s) {
             // The body has the same form as the TCP arguments, with the pose nested twice and the
             // timestamp as text.
             core::TimedPose pose;
             pose.timestamp = 42;
             c.makeObservation(pose, asDone(s));
         }, "POST", "dbowrelocalization/observation",
         keep(std::string(R"({"pose":{"pose":)") + zeroPoseJson + R"(,"timestamp":"42"}})"), "", "done"},
        {"makeKeyFrameObservation", [](Rest& c, Summary s) {
             // Both the id and the timestamp are strings in the body, even when they are small.
             core::KeyFramePose pose;
             pose.id = 3;
             pose.timestamp = 9;
             c.makeKeyFrameObservation(pose, asDone(s));
         }, "POST", "dbowrelocalization/key_frame_observation",
         keep(std::string(R"({"pose":{"id":"3","pose":)") + zeroPoseJson + R"(,"timestamp":"9"}})"), "", "done"},
        {"updatePose sends first and second of each pair", [](Rest& c, Summary s) {
             // The body matches the one sent over TCP, but the flag comes back as a bare true.
             c.updatePose({{poseX(1), Pose{}}}, asBool(s));
         }, "PUT", "dbowrelocalization/pose_update",
         keep(std::string(R"({"poses":[{"first":)") + poseX1Json + R"(,"second":)" + zeroPoseJson + "}]}"), "true",
         "true"},
        {"updateKeyFramePose", [](Rest& c, Summary s) { c.updateKeyFramePose({}, asBool(s)); },
         "PUT", "dbowrelocalization/key_frame_pose_update", R"({"poses":{"key_frame_poses":""}})", "true", "true"},
        {"queryLocalization", [](Rest& c, Summary s) {
             c.queryLocalization([s](auto& e, const std::vector<core::WeightedPose>& poses) {
                 s(e, std::to_string(poses.size()));
             });
         }, "GET", "dbowrelocalization/query_result", "", R"([{"pose":{"x":1},"weight":0.5}])", "1"},
        {"getAuxiliaryLocationInfo", [](Rest& c, Summary s) {
             // The reply holds the pose type alone, so the other members have to be optional when
             // it is decoded.
             c.getAuxiliaryLocationInfo([s](auto& e, const service::AuxiliaryLocationInfo& info) {
                 s(e, text(info.pose_type));
             });
         }, "GET", "dbowrelocalization/locationinfo", "", R"({"pose_type":3})", "3"},
        {"getAuxiliaryEvents", [](Rest& c, Summary s) {
             // An event whose data is null still counts as an event.
             c.getAuxiliaryEvents([s](auto& e, const std::vector<service::AuxiliaryEventInfo>& events) {
                 s(e, std::to_string(events.size()));
             });
         }, "GET", "dbowrelocalization/events", "", R"([{"type":4,"data":null}])", "1"},
        {"getDepthCameraFeatures", [](Rest& c, Summary s) {
             c.getDepthCameraFeatures([s](auto& e, const std::vector<dc::DepthCamImageFeature>& features) {
                 s(e, features.at(0).cameraDesp + ":" + std::to_string(features.at(0).depthData.size()));
             });
         }, "GET", "depthcamera/getdepthcamerafeatures", "", depthFeaturesReply(), "front:3"},
        {"getDepthCameraInfos", [](Rest& c, Summary s) {
             // Row 1, column 3 is entry 1 * 4 + 3 = 7 of the list, which is 2. A column by column
             // reading would give entry 13, which is 0.
             c.getDepthCameraInfos([s](auto& e, const DepthCameraInfos& infos) {
                 s(e, std::to_string(infos.at("front").extrinsics(1, 3)));
             });
         }, "GET", "depthcamera/getdepthcamerainfos", "",
         R"({"payload":{"front":{"extrinsics":[1,0,0,1,0,1,0,2,0,0,1,3,0,0,0,1]}}})", "2.000000"},
        {"setDepthCameraExtrinsics writes the matrix row by row", [](Rest& c, Summary s) {
             // The translation 1, 2, 3 sits in the last column, so row by row it comes out as the
             // fourth, eighth and twelfth number of the body.
             Eigen::Matrix4d m = Eigen::Matrix4d::Identity();
             m(0, 3) = 1;
             m(1, 3) = 2;
             m(2, 3) = 3;
             c.setDepthCameraExtrinsics({{"front", m}}, asBool(s));
         }, "PUT", "depthcamera/setdepthcameraextrinsics",
         R"({"payload":{"front":[1.0,0.0,0.0,1.0,0.0,1.0,0.0,2.0,0.0,0.0,1.0,3.0,0.0,0.0,0.0,1.0]}})", "true", "true"},
        {"setDepthCameraExtrinsics without cameras", [](Rest& c, Summary s) {
             c.setDepthCameraExtrinsics({}, asBool(s));
         }, "PUT", "depthcamera/setdepthcameraextrinsics", R"({"payload":null})", "true", "true"},
        {"recoverLocalizationByManual", [](Rest& c, Summary s) {
             // The path is spelled as the request must carry it, so do not bring it in line with
             // the method name. The abort case uses the same path.
             c.recoverLocalizationByManual(RectangleF(1, 2, 3, 4),
                                           movementOnly(mp::RecoverLocalizationMovement::RotateOnly), asDone(s));
         }, "POST", "relocalizaiton/manual",
         keep(std::string(R"({"area":)") + rectangleJson + R"(,"options":{"recover_movement_type":"RotateOnly"}})"), "",
         "done"},
        {"getManualRelocalizationStatus", [](Rest& c, Summary s) {
             // The reply is an object with "code", as over TCP, and the cast to int picks the
             // overload that prints the number.
             c.getManualRelocalizationStatus([s](auto& e, const core::ActionStatus& st) { s(e, text(int(st))); });
         }, "GET", "relocalizaiton/manual/status", "", R"({"code":2})", "2"},
        {"abortManualRelocalization on the path it posts to", [](Rest& c, Summary s) {
             c.abortManualRelocalization(asDone(s));
         }, "DELETE", "relocalizaiton/manual", "", "", "done"},
    };
    return cases;
}

TEST(KaironHttpsClientAuxiliaryRoutes, each_operation_sends_its_method_path_and_body_and_decodes_its_reply)
{
    // A route that is missing from the table is not checked here, so add a row along with each new
    // operation.
    expectRouteCases(auxiliaryRoutes());
}

} // namespace
} // namespace vemo::robot_platforms::detail::auxiliary_commands_test
