/*
 * Checks the JSON forms of power, health, device, sensor and scan values. Most types run through
 * one table that decodes a text, encodes the result and compares it with the expected text or
 * error, which exposes defaults and normalised fields. LaserScan has its own test as well, because
 * its points travel as a byte blob and its pose depends on a flag.
 */
#include "system/codec/byte_blob.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/device_info_json.h"
#include "features/system_resource/kairon_private_config.h"
#include "features/system_resource/laser_scan_json.h"
#include "features/system_resource/lidar_extrinsic_calibration_data.h"
#include "features/system_resource/network_status.h"
#include "features/system_resource/power_status.h"
#include "features/system_resource/system_resource_command_args.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "robot_platforms/detail/objects/system_resource_info.h"

#include "sdk/core/value_case_table.h"

namespace vemo::features::system_resource {
namespace {

using namespace pilotdeck::test;
using impact_sensor::ImpactSensorInfo;
using impact_sensor::ImpactSensorValue;
using robot_platforms::detail::objects::KaironKdkVersionInfo;
using robot_platforms::detail::objects::SystemResourceInfo;

// These macros are bare fragments without outer braces, spliced between raw strings by literal
// concatenation. Key order and commas have to fit the text around them.
#define POWER_TAIL R"("isCharging":false,"batteryPercentage":0,"sleepMode":"unknown")"
#define ERROR_DEFAULTS R"("id":0,"errorCode":0,"level":0,"component":0,"componentErrorCode":0,"message":"")"
#define ZERO_POSE R"({"x":0.0,"y":0.0,"z":0.0,"yaw":0.0,"pitch":0.0,"roll":0.0})"

// Impact sensors settle their kind from whichever field is present. A known kind number gives the
// word, so 3 becomes wall_sensor. Without kind, type 1 leads to kind 2, sonar. The word outranks
// the number: "Bumper" is not a known word, so the result is kind -1 and unknown even though kind
// 0 was given. In the map of sensor values, the entry under "x" is dropped because its key is not
// a number.
TEST(PowerHealthDeviceValues, decode_and_encode_by_their_key_tables) {
    // The board temperature loses its tenths: -457 is cut towards zero to -45 degrees and written
    // as -450, where rounding would give -460. Optional health flags are written only if they were
    // read, even when false. Network values turn into text, so 3 becomes "3", and an empty set
    // writes null instead of an object. Component error type and device id default to -1, the
    // other error numbers to 0. Words outside the table, such as "deep", read as unknown, while
    // "shutingdown" is the spelling the format uses.
    runValueCases({
        {"docking word", roundTrip<PowerStatus>, R"({"dockingStatus":"on_dock","powerStage":"shutingdown"})",
         R"({"isDCConnected":false,"dockingStatus":"on_dock",)" POWER_TAIL R"(,"powerStage":"shutingdown"})"},
        {"docking number reads unknown", roundTrip<PowerStatus>, R"({"dockingStatus":3,"sleepMode":"deep"})",
         R"({"isDCConnected":false,"dockingStatus":"unknown",)" POWER_TAIL R"(,"powerStage":"unknown"})"},
        {"device info", roundTrip<DeviceInfo>, R"({"deviceID":"d","modelId":3})",
         R"({"deviceID":"d","modelId":3,"modelName":"","manufacturerId":0,"manufacturerName":"",
             "hardwareVersion":"","softwareVersion":""})"},
        {"error keeps -1 for missing component type", roundTrip<BaseError>, R"({"componentErrorDeviceId":4})",
         "{" ERROR_DEFAULTS R"(,"componentErrorType":-1,"componentErrorDeviceId":4})"},
        {"health without optional flags", roundTrip<BaseHealthInfo>, R"({"hasError":true,"baseError":[{}]})",
         R"({"hasWarning":false,"hasError":true,"hasFatal":false,
             "baseError":[{)" ERROR_DEFAULTS R"(,"componentErrorType":-1,"componentErrorDeviceId":-1}]})"},
        {"health flags read whenever present", roundTrip<BaseHealthInfo>,
         R"({"hasKdkDisconnected":false,"hasLidarDisconnected":1})",
         R"({"hasWarning":false,"hasError":false,"hasFatal":false,"baseError":[],
             "hasKdkDisconnected":false,"hasLidarDisconnected":true})"},
        {"network status", roundTrip<NetworkStatus>, R"({"networkstatus":{"wifi":"up","n":3}})",
         R"({"networkstatus":{"n":"3","wifi":"up"}})"},
        {"empty network status writes null", roundTrip<NetworkStatus>, "{}", R"({"networkstatus":null})"},
        {"lidar calibration", roundTrip<LidarExtrinsicCalibrationData>,
         R"({"tlklkp":[{"positionDifference":{"x":0.5},"angularDifference":0.25}]})",
         R"({"tlklkp":[{"positionDifference":{"x":0.5,"y":0.0},"angularDifference":0.25}],"tbkbkp":[]})"},
        {"private config", roundTrip<KaironPrivateConfig>, R"({"type":2,"id":"c","config":{"a":[1]}})",
         R"({"type":2,"id":"c","config":{"a":[1]}})"},
        {"restart mode", roundTrip<RestartMode>, R"({"restartMode":3})", R"({"restartMode":3})"},
        {"calibration type", roundTrip<CalibrationType>, R"({"calibration_type":1})", R"({"calibration_type":1})"},
        {"board temperature in tenths", roundTrip<SystemResourceInfo>, R"({"board_temperature10":-457,"on_dock":true})",
         R"({"battery_percentage":0,"board_temperature10":-450,"is_charging":false,"dcin_connected":false,"on_dock":true})"},
        {"kdk version", roundTrip<KaironKdkVersionInfo>, R"({"timestamp":9,"kdk_version":"1.2"})",
         R"({"timestamp":9,"kdk_version":"1.2"})"},
        {"sensor kind 3 is a wall sensor", roundTrip<ImpactSensorInfo>, R"({"kind":3})",
         R"({"id":0,"pose":)" ZERO_POSE R"(,"type":0,"kind":3,"coreSensorType":"wall_sensor","refreshFreq":0.0})"},
        {"sensor type alone gives sonar", roundTrip<ImpactSensorInfo>, R"({"type":1})",
         R"({"id":0,"pose":)" ZERO_POSE R"(,"type":1,"kind":2,"coreSensorType":"sonar","refreshFreq":0.0})"},
        {"unknown sensor word", roundTrip<ImpactSensorInfo>, R"({"coreSensorType":"Bumper","kind":0})",
         R"({"id":0,"pose":)" ZERO_POSE R"(,"type":0,"kind":-1,"coreSensorType":"unknown","refreshFreq":0.0})"},
        {"sensor values by id", roundTrip<std::map<int32_t, ImpactSensorValue>>,
         R"({"3":{"time":5,"value":0.5},"x":{}})", R"({"3":{"time":5,"value":0.5}})"},
        {"scan without its blob", roundTrip<LaserScan>, R"({"x":1})", "!value"},
        {"negative unsigned", roundTrip<BaseError>, R"({"errorCode":-1})", "!UInt range"},
    });
}

TEST(LaserScanJson, round_trips_points_and_pose_and_refuses_partial_records) {
    LaserScan scan({{1.5f, -0.25f, true}, {2, 0.5f, false}});
    // The timestamp has a bit above the low 32 bits, which the JSON does not carry: 4294967303 is
    // written as 7.
    scan.setLaserPoints(scan.getLaserPoints(), (1ull << 32) + 7);
    core::Pose pose;
    pose.x = 1;
    pose.yaw = 0.5;
    // The value 9 is there to be lost: z is not part of the record and reads back as 0, while yaw
    // survives.
    pose.z = 9;
    scan.setPose(pose);
    Json::Value json = core::toJson(scan);
    EXPECT_FALSE(json.isMember("x"));  // no pose yet
    scan.setHasPose();
    json = core::toJson(scan);
    EXPECT_EQ(7u, json["timestamp"].asUInt());
    // Two points fill 24 bytes, so each record in the blob takes 12.
    EXPECT_EQ(24u, core::decodeByteBlob(json["laser_points"]).size());
    const LaserScan back = core::fromJson<LaserScan>(json);
    ASSERT_EQ(2u, back.getLaserPoints().size());
    // Exact comparison works because -0.25 and 0.5 have exact binary forms.
    EXPECT_EQ(-0.25f, back.getLaserPoints()[0].angle);
    EXPECT_TRUE(back.getLaserPoints()[0].valid);
    EXPECT_FALSE(back.getLaserPoints()[1].valid);
    EXPECT_EQ(0.5, back.getPose().yaw);
    EXPECT_EQ(0, back.getPose().z);
    EXPECT_TRUE(back.getHasPose());

    Json::Value partial;
    // 25 bytes are two whole records and one stray byte, and the decoder refuses the blob rather
    // than dropping the rest.
    partial["laser_points"] = core::encodeByteBlob(std::vector<uint8_t>(25, 0));
    EXPECT_THROW(core::fromJson<LaserScan>(partial), std::invalid_argument);
    partial["laser_points"] = "";
    // The flag comes back set although this JSON has no pose fields, so a decoded scan cannot tell
    // a missing pose from a zero one.
    EXPECT_TRUE(core::fromJson<LaserScan>(partial).getHasPose());
    // A null handle encodes to JSON null and does not throw, unlike its accessors.
    EXPECT_EQ(Json::Value(), core::toJson(LaserScan()));
}

} // namespace
} // namespace vemo::features::system_resource
