/*
 * Computes a segment's length and heading from its deltas, and the engine yaw for a heading.
 */
#include "scene/objects/segment_heading.h"

#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {

SegmentHeading segmentHeading(float dx, float dy)
{
    SegmentHeading result;
    result.length = std::sqrt(dx * dx + dy * dy);
    if (result.length > 1.1920929e-7f) {
        result.heading = std::acos(dx / result.length);
        // acos covers only 0 to π, so negative dy is mirrored: (0, -2) gives 1.5708, then 4.7124.
        if (dy < 0)
            result.heading = 6.2831855f - result.heading;
    }
    return result;
}

float engineYawDegrees(float heading)
{
    return static_cast<float>((6.283185307179586 - heading) / 3.141592653589793 * 180);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
