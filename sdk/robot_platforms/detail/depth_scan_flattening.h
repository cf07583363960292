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

#include <array>
#include <vector>

namespace vemo::robot_platforms::detail {

// dist (0: nothing seen), angle, height, safe_distance (the nearest visible distance).
using FlattenedScanPoint = message::depth_camera::FlattenDepthCameraPointV2;
using FlattenedScan = std::vector<FlattenedScanPoint>;

// The atan of every column's and every row's offset from the principal point:
// atan((column - cx) / fx) and atan((row - cy) / fy).
struct DepthScanAngles {
    std::vector<float> columns;
    std::vector<float> rows;

    void compute(const message::depth_camera::DepthCameraFrame& frame);
};

// What the flattening needs besides the frame: the angle tables and the
// filter's buffers. A caller that keeps one from frame to frame saves their
// allocation. The angles follow each frame unless fixed (for a camera whose
// intrinsics and size never change).
class DepthScanWorkspace {
public:
    void fixAngles(const message::depth_camera::DepthCameraFrame& frame);
    const DepthScanAngles& anglesFor(const message::depth_camera::DepthCameraFrame& frame);

    // The morphology filter's images: after its minimum, its row pass and its result.
    std::array<std::vector<float>, 3> images;
    // The plain form's columns: cosines, lowest usable depths, bearings, and
    // the range and bearing held.
    std::array<std::vector<float>, 5> columns;

private:
    DepthScanAngles angles_;
    bool fixed_ = false;
};

// The morphology filter of the level and tilted forms: a 3 x 3 minimum, then
// a 3 x 3 maximum, in which the last row and column count only as the cell
// itself and NaN never wins. At least 3 x 3 depths; the result lives in the workspace.
const std::vector<float>& openDepths(const std::vector<float>& depths, int width, int height,
                                    DepthScanWorkspace& workspace);

// Each returns false, with `out` empty, for a frame it refuses: a size that
// does not match the depths, fewer than two columns (plain and level), or a
// view limit whose tangent with the pitch is 0 (level and tilted). The tilted
// form gives an empty scan for a pitch outside +-90 degrees or view limits
// beyond it. Without a workspace each call makes its own.
bool flattenDepthScan(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame);
bool flattenDepthScanLevel(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame,
                           const message::depth_camera::DepthCameraSetting& setting);
bool flattenDepthScanTilted(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame,
                            const message::depth_camera::DepthCameraSetting& setting);
bool flattenDepthScan(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame,
                      DepthScanWorkspace& workspace);
bool flattenDepthScanLevel(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame,
                           const message::depth_camera::DepthCameraSetting& setting, DepthScanWorkspace& workspace);
bool flattenDepthScanTilted(FlattenedScan& out, const message::depth_camera::DepthCameraFrame& frame,
                            const message::depth_camera::DepthCameraSetting& setting, DepthScanWorkspace& workspace);

// From a camera mounted at (x, y) with `yaw` into the robot's frame; bearings
// end up in [-pi, pi], and the visible distances are corrected for the
// camera's offset from the origin along its view.
void transformScanToRobot(double x, double y, double yaw, FlattenedScan& points);

// An angle moved into [-pi, pi].
float normalizeAngle(float angle);

} // namespace vemo::robot_platforms::detail
