// Any reply "result" text: decoding into the typed results either gives a value
// or refuses, never crashes.
#include "core/action_status.h"
#include "core/line.h"
#include "core/point_of_interest.h"
#include "core/pose_entry.h"
#include "core/sensor_mask.h"
#include "core/visual_tag_pose.h"
#include "core/weighted_pose.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/location_provider/aux_localization_status.h"
#include "features/location_provider/point_pdf.h"
#include "features/location_provider/robot_floor_status.h"
#include "features/motion_planner/motion_words.h"
#include "features/motion_planner/path_json.h"
#include "features/motion_planner/remote_path_finder_result.h"
#include "message/depth_camera/depth_camera_info.h"
#include "robot_platforms/detail/kairon_poi_commands.h"
#include "robot_platforms/detail/kairon_reply_decoder.h"
#include "robot_platforms/detail/objects/move_action_info.h"
#include "system/util/json_text.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Parses the input once and offers the same JSON value to decodeReply for one result type after
// another. The decoders are not matched to the shape of the input: a bare 5 reaches the list and
// map decoders as well as the int one. Decoded values are dropped, so a fault shows only as a
// crash or an escaping exception.
template <typename T>
void decodeAs(const Json::Value& result)
{
    // Each call starts from a fresh value-initialised object, so nothing decoded for one type
    // carries over to the next, and numbers start at zero.
    T value{};
    vemo::robot_platforms::detail::decodeReply(result, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built with an explicit size, so NUL bytes inside the input stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value result;
    // Text that does not parse stops here, so the decoders below only meet values the parser has
    // accepted.
    if (!vemo::system::util::parseJsonText(text, result))
        return 0;
    namespace lp = vemo::features::location_provider;
    decodeAs<bool>(result);
    decodeAs<int>(result);
    decodeAs<std::string>(result);
    decodeAs<vemo::core::Pose>(result);
    decodeAs<std::vector<lp::MapKind>>(result);
    decodeAs<std::vector<vemo::core::PoseEntry>>(result);
    // An optional adds a third outcome to value and refusal, an empty result; the plain Pose above
    // has no such state.
    decodeAs<boost::optional<vemo::core::Pose>>(result);
    decodeAs<boost::optional<lp::RobotFloorStatus>>(result);
    decodeAs<lp::PointPDF>(result);
    decodeAs<lp::AuxLocalizationStatus>(result);
    namespace rd = vemo::robot_platforms::detail;
    namespace mp = vemo::features::motion_planner;
    // The signed and unsigned reads have different ranges: -1 fits int but not uint32_t, and
    // 4294967295 the other way round.
    decodeAs<uint32_t>(result);
    decodeAs<float>(result);
    decodeAs<std::vector<uint8_t>>(result);
    decodeAs<vemo::core::ActionStatus>(result);
    decodeAs<std::vector<vemo::core::Line>>(result);
    decodeAs<std::vector<vemo::core::Location>>(result);
    decodeAs<std::vector<vemo::core::SensorMaskEntry>>(result);
    decodeAs<std::vector<vemo::core::SensorBriefInfo>>(result);
    decodeAs<std::vector<vemo::core::WeightedPose>>(result);
    decodeAs<boost::optional<vemo::core::VisualTagPose>>(result);
    decodeAs<rd::poi_commands::PoseEntryByName>(result);
    decodeAs<rd::poi_commands::NamedPoseEntry>(result);
    decodeAs<std::map<int32_t, vemo::features::impact_sensor::ImpactSensorValue>>(result);
    decodeAs<std::map<std::string, vemo::message::depth_camera::DepthCameraInfo>>(result);
    decodeAs<rd::objects::MoveActionInfo>(result);
    decodeAs<mp::Path>(result);
    // The same JSON goes to the single path and to the list of paths, so whichever form it has,
    // the other decoder meets the wrong one.
    decodeAs<std::vector<mp::Path>>(result);
    decodeAs<mp::RemotePathFinderResult>(result);
    decodeAs<mp::PositionalRelationToElevator>(result);
    return 0;
}
