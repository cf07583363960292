// The depth-camera state of a system-resource feature: the cameras' settings,
// read once from the robot configuration (and written there when the caller
// brings its own), and a throttle per camera. It turns an accepted depth frame
// into the sensor-data message the feature publishes. No lock: the feature's
// caller keeps depth frames of one feature on one thread.
#pragma once

#include "features/detail/system_resource_impl.h"
#include "robot_platforms/detail/depth_camera_config.h"
#include "robot_platforms/detail/depth_scan_flattening.h"

#include <boost/optional.hpp>
#include <json/value.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace vemo::robot_platforms::detail {

struct SensorDataMessage {
    std::string topic;
    std::string dataType;
    Json::Value data;
};

class KaironDepthScanPublisher {
public:
    // Scans of one camera at most this often; a longer pause only re-arms it.
    static constexpr std::chrono::milliseconds minimumInterval{66};
    static constexpr std::chrono::milliseconds rearmAfter{1000};

    // Loads the settings through the feature's own configuration operations,
    // once: true when they are (or already were) loaded, false when the
    // configuration is unusable or the robot refused the given settings.
    // Later settings are ignored. The robot's errors pass as thrown.
    bool loadSettings(features::detail::SystemResourceImpl& feature,
                      const boost::optional<DepthCameraSettings>& settings);

    // The message for a frame taken at `nowMs` (monotonic milliseconds), or
    // none: a camera without settings, a frame the throttle holds back, a
    // frame the flattening refuses.
    boost::optional<SensorDataMessage> scanMessage(int32_t sensorId, const message::depth_camera::DepthCameraFrame& frame,
                                                   uint64_t nowMs);

private:
    bool throttleAccepts(int32_t sensorId, uint64_t nowMs);
    bool flatten(int32_t sensorId, const message::depth_camera::DepthCameraFrame& frame,
                 message::depth_camera::DepthCameraSetting setting, bool tilted, FlattenedScan& points);

    std::map<int32_t, uint64_t> scanPublishTimes_;  // 0: no frame accepted yet
    DepthCameraSettings depthCameraSettings_;
    boost::optional<core::Pose> lidarInstallationPose_;  // set: the settings are loaded
    bool useNewLandmarkMethod_ = false;
    std::set<int32_t> warnedHeights_;  // cameras whose missing height band was logged
    DepthScanWorkspace workspace_;
};

} // namespace vemo::robot_platforms::detail
