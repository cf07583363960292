/*
 * Computes each coordinate independently from the stored and target values and keeps nothing
 * between calls, so the result must come back as the next stored pose for the approach to
 * continue.
 */
#include "layers/robot_pose_smoothing.h"

#include "core/pi.h"

#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr double snapWithin = 0.001;
using vemo::core::pi;

double approach(double stored, double target, double difference)
{
    return std::fabs(difference) > snapWithin ? stored + 0.5 * difference : target;
}

double approachLinear(double stored, double target)
{
    return target == stored ? stored : approach(stored, target, target - stored);
}

double approachHeading(double stored, double target)
{
    if (target == stored) return stored;
    // fmod keeps the sign, so a single turn is enough to correct d: stored 3 and target -3 give
    // -6, then about 0.283, and the heading moves on to about 3.142.
    double d = std::fmod(target - stored, 2 * pi);
    if (d > pi) d -= 2 * pi;
    if (d < -pi) d += 2 * pi;
    return approach(stored, target, d);
}

} // namespace

core::Pose smoothRobotPose(const core::Pose& stored, const core::Pose& target)
{
    core::Pose next = stored;
    next.x = approachLinear(stored.x, target.x);
    next.y = approachLinear(stored.y, target.y);
    next.z = approachLinear(stored.z, target.z);
    next.yaw = approachHeading(stored.yaw, target.yaw);
    return next;
}

} // namespace vemo::kairon::pilot_deck
