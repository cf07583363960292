// Collapses a depth image into a flattened scan, one nearest obstacle per
// bearing, and moves such a scan from the camera's frame into the robot's.
// Three forms: plain (one point per column, range only), level (per column,
// with a height band and the nearest visible distance) and tilted (a fixed
// 1-degree grid, for a camera pitched by more than 5 degrees). Single-precision
// arithmetic throughout. Pure functions, any thread; the system-resource
// feature calls them for every depth frame it publishes.
#pragma once

#include "message/depth_camera/depth_camera_frame.h"
#include "message/depth_camera/depth_camera_setting.h"
#include "message/depth_camera/flatten_depth_camera_scan.h"

#include <vector>

namespace vemo::robot_platforms::detail {

// dist (0: nothing seen), angle, height, safe_distance (the nearest visible distance).
using FlattenedScanPoint = message::depth_camera::FlattenDepthCameraPointV2;
using FlattenedScan = std::vector<FlattenedScanPoint>;

// The atan of every column's and every row's offset from the principal point:
// atan((column - cx) / fx) and atan((row - cy) / fy). Depends on the intrinsics
// and the size only, so a caller may keep it from frame to frame.
struct DepthScanAngles {
    std::vector<float> columns;
    std::vector<float> rows;

    static DepthScanAngles of(const message::depth_camera::DepthCameraFrame& frame);
};

// Each returns false, with `out` empty, for a frame it refuses: a size that
// does not match the depths, fewer than two columns (plain and level), or a
// view limit whose tangent with the pitch is 0 (level and tilted). The tilted
// form gives an empty scan for a pitch outside +-90 degrees or view limits
// beyond it.
bool flattenDepthScan(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame);
bool flattenDepthScanLevel(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame,
                           const message::depth_camera::DepthCameraSetting& setting);
bool flattenDepthScanTilted(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame,
                            const message::depth_camera::DepthCameraSetting& setting);

// The same with the angles given (they must be DepthScanAngles::of(frame)).
bool flattenDepthScan(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame,
                      const DepthScanAngles& angles);
bool flattenDepthScanLevel(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame,
                           const message::depth_camera::DepthCameraSetting& setting, const DepthScanAngles& angles);
bool flattenDepthScanTilted(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame,
                            const message::depth_camera::DepthCameraSetting& setting, const DepthScanAngles& angles);

// From a camera mounted at (x, y) with `yaw` into the robot's frame; bearings
// end up in [-pi, pi], and the visible distances are corrected for the
// camera's offset from the origin along its view.
void transformScanToRobot(double x, double y, double yaw, FlattenedScan& points);

// An angle moved into [-pi, pi].
float normalizeAngle(float angle);

} // namespace vemo::robot_platforms::detail
