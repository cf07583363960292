// The heading of a map segment in single precision, shared by the kinds that
// draw segments (lines, walls, traces): acos(dx / length), 2π minus that when
// dy < 0, 0 for a segment not longer than 1.1920929e-7; and the engine's
// rotation about its vertical axis that turns a box's local X along it.
#pragma once

namespace vemo::robot_platforms::kairon::gui::obj {

struct SegmentHeading {
    float length = 0;
    float heading = 0; // radians, [0, 2π)
};

SegmentHeading segmentHeading(float dx, float dy);
// Degrees: (2π − heading) / π · 180.
float engineYawDegrees(float heading);

} // namespace vemo::robot_platforms::kairon::gui::obj
