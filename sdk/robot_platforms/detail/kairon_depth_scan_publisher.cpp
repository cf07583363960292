/*
 * Turns depth-camera frames into scan messages. loadSettings has to succeed first, because
 * scanMessage looks each camera up in the settings it fills and returns none until then. A frame
 * that passes the throttle is flattened into points, thinned and packed as JSON. The landmark flag
 * influences the flattening and decides the thinning and the data type, while the number of
 * configured cameras decides the topic.
 */
#include "robot_platforms/detail/kairon_depth_scan_publisher.h"

#include "robot_platforms/detail/flattened_scan_thinning.h"
#include "system/util/json_text.h"
#include "system/util/logger.h"

#include <limits>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using message::depth_camera::DepthCameraFrame;
using message::depth_camera::DepthCameraSetting;
using message::depth_camera::FlattenDepthCameraPoint;

const system::util::Logger& depthScanLogger()
{
    static const system::util::Logger instance("vemo.robot_platforms.detail.KaironSystemResourceImpl");
    return instance;
}

// 5 degrees.
constexpr double tiltedPitch = 0.0872664600610733;
constexpr float defaultMinimumHeight = 0.1f;
constexpr double maximumHeightFactor = 1.149999976158142;

const char* const scanType = "vemo.message.deptch_camera.FlattenDepthCameraScan";
const char* const scanV2Type = "vemo.message.deptch_camera.FlattenDepthCameraScanV2";

// Copies only distance and angle, in the order of the scan, for the first of the two data types;
// the other one packs the points as they are.
std::vector<FlattenDepthCameraPoint> pairsOf(const FlattenedScan& points)
{
    std::vector<FlattenDepthCameraPoint> pairs;
    pairs.reserve(points.size());
    for (const auto& point : points)
        pairs.push_back({point.dist, point.angle});
    return pairs;
}

} // namespace

// A failed attempt changes no member, so the next call starts again with a fresh read of the
// configuration.
bool KaironDepthScanPublisher::loadSettings(features::detail::SystemResourceImpl& feature,
                                            const boost::optional<DepthCameraSettings>& settings)
{
    if (lidarInstallationPose_)
        return true;
    Json::Value config;
    if (!system::util::parseJsonText(feature.getRobotConfig(), config))
        return false;
    // Checked before any write, so a configuration without a usable lidar pose is never sent back
    // to the robot.
    const boost::optional<core::Pose> lidarPose = depthCameraConfigLidarPose(config);
    if (!lidarPose)
        return false;
    DepthCameraSettings cached;
    if (settings) {
        // The settings are merged into the document just read, and the robot receives that whole
        // document, not a fragment.
        writeDepthCameraSettings(config, *settings);
        if (!feature.updateRobotConfig(config))
            return false;
        cached = *settings;
    } else {
        cached = readDepthCameraSettings(config);
    }
    if (usesNewLandmarkMethod(config))
        useNewLandmarkMethod_ = true;
    lidarInstallationPose_ = lidarPose;
    depthCameraSettings_ = std::move(cached);
    return true;
}

// The first frame, or one after a long pause, only sets the time mark. Frames at 5000, 5050, 5070
// and 6100 ms give: mark set and refused, refused after 50 ms, accepted after 70 ms, and refused
// with a new mark after 1030 ms.
bool KaironDepthScanPublisher::throttleAccepts(int32_t sensorId, uint64_t nowMs)
{
    uint64_t& last = scanPublishTimes_[sensorId];
    // Unsigned: a time before the mark wraps to a huge value and therefore re-arms the camera.
    const uint64_t elapsed = nowMs - last;
    if (last == 0 || elapsed > static_cast<uint64_t>(rearmAfter.count())) {
        last = nowMs;
        return false;
    }
    // The mark stays where it is, so the interval counts from the last accepted or arming frame
    // and a fast camera cannot push it forward.
    if (elapsed < static_cast<uint64_t>(minimumInterval.count()))
        return false;
    last = nowMs;
    return true;
}

// The setting arrives as a copy: heights filled in below hold for this frame only, and the cached
// ones stay negative.
bool KaironDepthScanPublisher::flatten(int32_t sensorId, const DepthCameraFrame& frame, DepthCameraSetting setting,
                                       bool tilted, FlattenedScan& points)
{
    // With the landmark method the height band applies even to a camera whose filter is switched
    // off.
    if (!setting.enableUseFilter && !useNewLandmarkMethod_)
        return flattenDepthScan(points, frame, workspace_);
    if (setting.minFilterHeight < 0.0f)
        setting.minFilterHeight = defaultMinimumHeight;
    if (setting.maxFilterHeight < 0.0f) {
        // Installed at height 0.5, a camera gets an upper limit of about 1.15; at height 0 the
        // product is 0 and the branch below removes the limit.
        setting.maxFilterHeight = static_cast<float>(2.0 * setting.installationPose.z * maximumHeightFactor);
        // A camera at floor level would filter out every point: no upper bound then.
        if (!(setting.maxFilterHeight > 0.0f)) {
            // insert reports true only for a camera new to the set, so the warning comes once per
            // camera and not with each frame.
            if (warnedHeights_.insert(sensorId).second)
                depthScanLogger().warn("Depth camera %d: installed at height %f without \"max_filter_height\", no upper "
                              "height limit applied",
                              sensorId, setting.installationPose.z);
            setting.maxFilterHeight = std::numeric_limits<float>::infinity();
        }
    }
    return tilted ? flattenDepthScanTilted(points, frame, setting, workspace_)
                  : flattenDepthScanLevel(points, frame, setting, workspace_);
}

boost::optional<SensorDataMessage> KaironDepthScanPublisher::scanMessage(int32_t sensorId,
                                                                         const DepthCameraFrame& frame, uint64_t nowMs)
{
    const auto found = depthCameraSettings_.find(sensorId);
    // The lookup goes first, so an unknown camera gets no throttle entry. A frame that the
    // flattening refuses later has already used up its interval.
    if (found == depthCameraSettings_.end() || !throttleAccepts(sensorId, nowMs))
        return boost::none;
    const DepthCameraSetting& setting = found->second;
    const double pitch = setting.installationPose.pitch;
    // A pitch of 0.1 or -0.1 counts as tilted, 0.05 as level, and the exact limit as level.
    const bool tilted = pitch > tiltedPitch || pitch < -tiltedPitch;
    FlattenedScan points;
    if (!flatten(sensorId, frame, setting, tilted, points))
        return boost::none;
    const ScanThinning mode = !useNewLandmarkMethod_ ? ScanThinning::validOnly
                              : tilted               ? ScanThinning::gapsNoStride
                                                     : ScanThinning::keepGaps;
    points = thinFlattenedScan(points, mode);
    SensorDataMessage message;
    // With several cameras the robot takes one scan in its own frame.
    const bool shared = depthCameraSettings_.size() >= 2;
    // A single camera with id 3 publishes on sensors/3/flatten_depth_camera_scan; two or more
    // cameras share the topic without an id.
    message.topic = shared ? "sensors/flatten_depth_camera_scan"
                           : "sensors/" + std::to_string(sensorId) + "/flatten_depth_camera_scan";
    if (mode == ScanThinning::validOnly) {
        message.dataType = scanType;
        message.data = message::depth_camera::toPackedJson(pairsOf(points));
        return message;
    }
    if (shared) {
        const core::Pose& pose = setting.installationPose;
        transformScanToRobot(pose.x, pose.y, pose.yaw, points);
    }
    message.dataType = scanV2Type;
    message.data = message::depth_camera::toPackedJson(points);
    return message;
}

} // namespace vemo::robot_platforms::detail
