/*
 * Converts by way of angle and axis, where the change of frame is only a swap and a sign.
 */
#include "scene/objects/quaternion_to_node_rotation.h"

#include <irrlicht/quaternion.h>

namespace vemo::robot_platforms::kairon::gui::obj {

irr::core::vector3df quaternionToNodeRotation(double x, double y, double z, double w)
{
    const irr::core::quaternion robot(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                                      static_cast<float>(w));
    irr::f32 angle = 0;
    irr::core::vector3df axis;
    robot.toAngleAxis(angle, axis);
    irr::core::quaternion engine;
    // Swapping two axes mirrors the frame and reverses the sense of turning, so the axis is
    // negated: robot (0, 0, 1) becomes engine (0, −1, 0).
    engine.fromAngleAxis(angle, irr::core::vector3df(-axis.X, -axis.Z, -axis.Y));
    irr::core::vector3df euler;
    engine.toEuler(euler);
    return euler * irr::core::RADTODEG;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
