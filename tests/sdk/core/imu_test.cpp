/*
 * Checks the JSON forms of sensor values. A case table decodes a partial input, encodes the result
 * and compares it with the full text, which shows the default of each absent member. Separate
 * tests cover the Euler angles that decoding an Imu derives from its quaternion, and the camera
 * points packed as binary records inside a JSON value.
 */
#include "system/codec/byte_blob.h"
#include "core/imu.h"
#include "core/imu_raw_adc_data.h"
#include "core/imu_readings.h"
#include "core/imu_tresh_test_data.h"
#include "core/sensor_mask.h"
#include "core/sensor_reading.h"
#include "message/depth_camera/flatten_depth_camera_scan.h"

#include "sdk/core/value_case_table.h"

#include <cmath>

namespace vemo::core {
namespace {

using namespace pilotdeck::test;
using namespace message::depth_camera;

// The macros expand between raw strings, and the compiler joins adjacent literals into one text;
// inside a raw string the name would stay plain text.
#define ZERO_POSE R"({"x":0.0,"y":0.0,"z":0.0,"yaw":0.0,"pitch":0.0,"roll":0.0})"
#define ZERO3 R"({"x":0.0,"y":0.0,"z":0.0})"

TEST(SensorValues, decode_and_encode_by_their_key_tables) {
    // Absent members come back with defaults: mask control with only id 4 and isEnabled true gains
    // isAlways false. Unknown words and wrong types in the disabled mask fall back the same way,
    // so "Bumper" becomes "unknown" and a numeric permanency becomes "Unknown". An expected text
    // starting with "!" marks an input that is refused.
    runValueCases({
        {"imu with null euler angle", roundTrip<Imu>, R"({"euler_angle":null,"timestamp":3,"availibilityBitMap":5})",
         R"({"timestamp":3,"availibilityBitMap":5,"quaternion":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},
             "euler_angle":)" ZERO3 R"(,"acc":)" ZERO3 R"(,"gyro":)" ZERO3 R"(,"compass":)" ZERO3
         R"(,"raw_acc":)" ZERO3 R"(,"raw_gyro":)" ZERO3 R"(,"raw_compass":)" ZERO3 "}"},
        {"imu readings", roundTrip<ImuReadings>, R"({"gyroIntegral":{"z":0.5}})",
         R"({"acc":)" ZERO3 R"(,"gyro":)" ZERO3 R"(,"gyroIntegral":{"x":0.0,"y":0.0,"z":0.5},"compass":)" ZERO3 "}"},
        {"raw adc", roundTrip<IMURawADCData>, R"({"acc_x":-3,"comp_z":4,"timestamp":1})",
         R"({"acc_x":-3,"acc_y":0,"acc_z":0,"gyro_x":0,"gyro_y":0,"gyro_z":0,"comp_x":0,"comp_y":0,"comp_z":4,"timestamp":1})"},
        {"threshold test", roundTrip<ImuTreshTestData>, R"({"sum_yaw":0.5,"thresh":2,"time_stamp":9})",
         R"({"check_cov_roll":0.0,"check_cov_pitch":0.0,"check_cov_yaw":0.0,"gyro_cov_roll":0.0,"gyro_cov_pitch":0.0,
             "gyro_cov_yaw":0.0,"thresh":2,"sum_yaw":0.5,"time_stamp":9})"},
        {"sensor reading", roundTrip<SensorReading>, R"({"sensor_id":2,"sensor_type":"sonar","dist":1.5,"valid":true})",
         R"({"sensor_id":2,"sensor_type":"sonar","pose":)" ZERO_POSE R"(,"dist":1.5,"valid":true})"},
        {"mask entry missing id reads 0", roundTrip<SensorMaskEntry>, "{}", R"({"id":0,"isAlways":false})"},
        {"mask control", roundTrip<SensorMaskCtrlData>, R"({"id":4,"isEnabled":true})",
         R"({"id":4,"isAlways":false,"isEnabled":true})"},
        {"disabled mask with missing words", roundTrip<DisabledSensorMaskData>, R"({"id":7})",
         R"({"id":7,"type":"unknown","isEnabled":false,"maskPermanencyType":"Unknown"})"},
        {"disabled mask words", roundTrip<DisabledSensorMaskData>, R"({"type":"cliff","maskPermanencyType":"Always"})",
         R"({"id":0,"type":"cliff","isEnabled":false,"maskPermanencyType":"Always"})"},
        {"sensor type is case-sensitive and typed", roundTrip<DisabledSensorMaskData>,
         R"({"type":"Bumper","maskPermanencyType":0})",
         R"({"id":0,"type":"unknown","isEnabled":false,"maskPermanencyType":"Unknown"})"},
        {"empty flattened scan", roundTrip<FlattenDepthCameraScan>, "{}", R"({"scan":[],"pose":)" ZERO_POSE "}"},
        {"flattened scan v2", roundTrip<FlattenDepthCameraScanV2>, R"({"scan":[{"dist":2,"safe_distance":0.5}]})",
         R"({"scan":[{"dist":2.0,"angle":0.0,"height":0.0,"safe_distance":0.5}],"pose":)" ZERO_POSE "}"},
        {"unsigned timestamp refuses -1", roundTrip<Imu>, R"({"timestamp":-1})", "!UInt range"},
    });
}

TEST(Imu, derives_euler_angles_from_the_quaternion_unless_given) {
    // A rotation by angle a about z has z = sin(a/2) and w = cos(a/2). Both are 0.7071068 here, so
    // a/2 is 45 degrees and the yaw is pi/2 radians.
    const Imu turned = fromJson<Imu>(parseJson(R"({"quaternion":{"x":0,"y":0,"z":0.7071068,"w":0.7071068}})"));
    EXPECT_NEAR(0, turned.eulerAngle.x(), 1e-6);
    EXPECT_NEAR(0, turned.eulerAngle.y(), 1e-6);
    EXPECT_NEAR(M_PI / 2, turned.eulerAngle.z(), 1e-6);
    // A given euler_angle object wins as a whole: its missing z reads as 0 and is not filled in
    // with the pi/2 that the quaternion would give.
    const Imu given = fromJson<Imu>(parseJson(
        R"({"quaternion":{"x":0,"y":0,"z":0.7071068,"w":0.7071068},"euler_angle":{"x":1}})"));
    EXPECT_EQ(1.0f, given.eulerAngle.x());
    EXPECT_EQ(0.0f, given.eulerAngle.z());
    // This quaternion has length 2√2, not 1. The usual sine of the pitch, 2(wy - zx), would come
    // out as 8, so the length must be divided out to reach a quarter turn.
    const Imu pitched = fromJson<Imu>(parseJson(R"({"quaternion":{"x":0,"y":2,"z":0,"w":2}})"));
    EXPECT_NEAR(M_PI / 2, pitched.eulerAngle.y(), 1e-6);
}

TEST(FlattenDepthCameraPoints, pack_as_records_and_drop_partial_ones) {
    const std::vector<FlattenDepthCameraPointV2> points = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    const Json::Value packed = toPackedJson(points);
    std::vector<uint8_t> bytes = decodeByteBlob(packed);
    // Two points of four 4-byte floats make 2 * 16 = 32 bytes.
    ASSERT_EQ(32u, bytes.size());
    // Three stray bytes bring the blob to 35: two whole records of 16 and a remainder of 3, which
    // the list decoder drops without an error.
    bytes.resize(35, 9);
    const auto back = pointsV2FromPackedJson(encodeByteBlob(bytes));
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(8.0f, back[1].safe_distance);
    EXPECT_EQ(5.0f, pointV2FromPackedJson(toPackedJson(points[1])).dist);
    // Too short for one record, a single point is refused as invalid data.
    for (const std::size_t size : {0u, 15u}) {
        try {
            pointV2FromPackedJson(encodeByteBlob(std::vector<uint8_t>(size, 0)));
            // ADD_FAILURE lets the loop go on to the next size, where FAIL would leave the test.
            ADD_FAILURE() << size << " bytes decoded";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "invalid_data") << size << " bytes";
        }
    }
    const auto v1 = pointsFromPackedJson(toPackedJson(std::vector<FlattenDepthCameraPoint>{{0.5f, -1}}));
    ASSERT_EQ(1u, v1.size());
    EXPECT_EQ(-1.0f, v1[0].angle);
}

} // namespace
} // namespace vemo::core
