/*
 * Combines the half angles of roll, pitch and yaw into a quaternion and leaves the conversion to
 * engine degrees to quaternionToNodeRotation.
 */
#include "scene/objects/rotation_to_node_rotation.h"

#include "scene/objects/quaternion_to_node_rotation.h"

#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {

irr::core::vector3df rotationToNodeRotation(const core::Rotation& r)
{
    const double cr = std::cos(r.roll / 2), sr = std::sin(r.roll / 2);
    const double cp = std::cos(r.pitch / 2), sp = std::sin(r.pitch / 2);
    const double cy = std::cos(r.yaw / 2), sy = std::sin(r.yaw / 2);
    // Components in x, y, z, w order; with roll and pitch 0 only sin(yaw / 2) and cos(yaw / 2)
    // remain.
    return quaternionToNodeRotation(sr * cp * cy - cr * sp * sy, cr * sp * cy + sr * cp * sy,
                                    cr * cp * sy - sr * sp * cy, cr * cp * cy + sr * sp * sy);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
