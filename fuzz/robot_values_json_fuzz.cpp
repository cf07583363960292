// Decodes a representative set of robot values from arbitrary JSON text: every
// failure must be a std::exception, never a crash or a huge allocation.
#include "core/imu.h"
#include "core/key_frame_pose.h"
#include "core/packed_value_entry.h"
#include "core/pose_entry.h"
#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/motion_planner/action_options.h"
#include "features/motion_planner/move_options_json.h"
#include "features/region.h"
#include "features/schedule/neighbor_device_report.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/laser_scan_json.h"
#include "features/system_resource/power_status.h"
#include "message/depth_camera/depth_camera_info.h"
#include "message/depth_camera/flatten_depth_camera_scan.h"
#include "robot_platforms/detail/kairon_tcp_envelope_json.h"
#include "robot_platforms/detail/objects/scheduled_task.h"
#include "system/util/json_text.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Runs one codec both ways and drops the result: what matters is that a value the decoder accepted
// can also be encoded. Both calls sit in the same try, so a std::exception from either counts as a
// refusal, while anything else thrown leaves the function and ends the run.
template <typename T>
void decodeAndEncode(const Json::Value& json) {
    try {
        vemo::core::toJson(vemo::core::fromJson<T>(json));
    } catch (const std::exception&) {
    }
}

// Hands the same value to every codec in turn, whatever its shape, so a codec also meets JSON
// meant for another. Each decodeAndEncode catches for itself, so a refusal by one type does not
// keep the later ones from running.
void decodeAll(const Json::Value& json) {
    using namespace vemo;
    decodeAndEncode<core::PoseEntryMap>(json);
    decodeAndEncode<core::KeyFramePoses>(json);
    decodeAndEncode<std::vector<core::PackedValueEntry>>(json);
    decodeAndEncode<core::Imu>(json);
    decodeAndEncode<core::DisabledSensorMaskData>(json);
    decodeAndEncode<features::Region>(json);
    decodeAndEncode<features::impact_sensor::ImpactSensorInfo>(json);
    decodeAndEncode<features::motion_planner::MoveOptions>(json);
    decodeAndEncode<features::motion_planner::LeaveElevatorActionOptions>(json);
    decodeAndEncode<features::motion_planner::RecoverLocalizationOptions>(json);
    decodeAndEncode<features::schedule::NeighborDeviceReport>(json);
    decodeAndEncode<features::system_resource::BaseHealthInfo>(json);
    decodeAndEncode<features::system_resource::LaserScan>(json);
    decodeAndEncode<features::system_resource::PowerStatus>(json);
    decodeAndEncode<message::depth_camera::DepthCameraInfoMap>(json);
    decodeAndEncode<message::depth_camera::FlattenDepthCameraScanV2>(json);
    decodeAndEncode<boost::shared_ptr<robot_platforms::detail::KaironTcpResponse>>(json);
    decodeAndEncode<std::vector<robot_platforms::detail::objects::ScheduledTask>>(json);
    // This decoder is called directly, not through decodeAndEncode, so it needs its own try;
    // without it a refusal here would escape decodeAll and end the run.
    try {
        message::depth_camera::pointsV2FromPackedJson(json);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value json;
    const char* text = reinterpret_cast<const char*>(data);
    // The input has no terminating zero, so its end is passed explicitly.
    if (!vemo::system::util::parseJsonText(text, text + size, json)) {
        return 0;
    }
    decodeAll(json);
    // Members of an object are tried too, so that nested replies reach the codecs.
    if (json.isObject()) {
        // Goes one level down only: for {"a":{"b":1}} the codecs get the whole object and {"b":1},
        // but not the 1. Elements of a root array are not visited separately.
        for (const Json::Value& member : json) {
            decodeAll(member);
        }
    }
    return 0;
}
