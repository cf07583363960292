/*
 * Pins how the depth camera messages read and write JSON. Each table row gives a label, a type to
 * decode and encode again, the input text and the expected outcome, so one row covers both
 * directions. The table's extrinsics are symmetric and can't show element order, which is why a
 * separate test writes an asymmetric matrix.
 */
#include "message/depth_camera/depth_cam_image_feature.h"
#include "message/depth_camera/depth_camera_info.h"

#include "sdk/core/value_case_table.h"

namespace vemo::message::depth_camera {
namespace {

using namespace pilotdeck::test;

#define IDENTITY "[1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0]"
// A string literal, like IDENTITY, so that both can be joined to their neighbours inside a longer
// expected text.
#define NO_INTRINSICS R"({"fx":0.0,"fy":0.0,"cx":0.0,"cy":0.0})"

TEST(DepthCameraValues, decode_and_encode_by_their_key_tables) {
    runValueCases({
        {"missing extrinsics are identity", roundTrip<Eigen::Matrix4d>, "null", IDENTITY},
        {"object extrinsics are identity", roundTrip<Eigen::Matrix4d>, R"({"a":1})", IDENTITY},
        {"short extrinsics refused", roundTrip<Eigen::Matrix4d>, "[1,2,3]", "!value"},
        {"intrinsics", roundTrip<CameraIntrinsics>, R"({"fx":600})", R"({"fx":600.0,"fy":0.0,"cx":0.0,"cy":0.0})"},
        {"descriptor without depth scale reads 0", roundTrip<DepthCameraInfo>, R"({"model":"m","depthFps":30})",
         R"({"manufacturer":"","model":"m","serialNumber":"","depthFrameWidth":0,"depthFrameHeight":0,"depthFps":30,
             "depthScale":0.0,"intrinsics":)" NO_INTRINSICS R"(,"extrinsics":)" IDENTITY "}"},
        {"null payload", roundTrip<DepthCameraInfoMap>, R"({"payload":null})", R"({"payload":null})"},
        {"missing payload", roundTrip<DepthCameraInfoMap>, "{}", R"({"payload":null})"},
        {"payload of a string", roundTrip<CameraExtrinsicsMap>, R"({"payload":"x"})", "!getMemberNames"},
        {"extrinsics map", roundTrip<CameraExtrinsicsMap>, R"({"payload":{"front":null}})",
         R"({"payload":{"front":)" IDENTITY "}}"},
        {"feature without depth data", roundTrip<DepthCamImageFeature>, R"({"cameraDesp":"c"})", "!value"},
        {"feature with empty depth data", roundTrip<DepthCamImageFeature>, R"({"cameraDesp":"c","depthData":""})",
         R"({"cameraDesp":"c","depthData":""})"},
    });
}

// An element sits at row * 4 + column: (0, 3) lands at index 3 and (2, 3) at 8 + 3 = 11. Eigen
// stores columns first by default, so a plain copy of its storage would put 0.5 at index 12.
TEST(DepthCameraExtrinsics, are_written_row_by_row) {
    Eigen::Matrix4d m = Eigen::Matrix4d::Identity();
    m(0, 3) = 0.5;
    m(2, 3) = 0.25;
    const Json::Value json = core::toJson(m);
    EXPECT_EQ(0.5, json[3].asDouble());
    EXPECT_EQ(0.25, json[11].asDouble());
    EXPECT_TRUE(core::fromJson<Eigen::Matrix4d>(json).isApprox(m));
    // A default-constructed descriptor holds 0.001, whereas one decoded without the member reads
    // 0, as the table above expects.
    EXPECT_EQ(0.001f, DepthCameraInfo().depthScale);
}

} // namespace
} // namespace vemo::message::depth_camera
