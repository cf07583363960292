/*
 * Builds a circle marker from two children made for the same pose, a disc and a label, and adds
 * them to the container. The constructor does all the work; create only wraps the result in a
 * shared pointer.
 */
#include "scene/objects/circle_marker3d_object.h"

#include "scene/objects/marker_label.h"
#include "scene/objects/pie_mesh_object.h"
#include "scene/objects/rotation_to_node_rotation.h"

namespace vemo::robot_platforms::kairon::gui::obj {

CircleMarker3DObject::CircleMarker3DObject(Object3DManager* manager, uint32_t argb, float size,
                                           const core::Pose& pose, uint32_t id, int64_t value)
    : Object3DContainer(manager)
{
    // A full turn (6.2831855 radians) at radius 1, so that the scale below sets the real radius:
    // size 0.5 gives a disc 1 m across.
    const auto disc = PieMeshObject::create(manager, PieMeshOptions{true, 1.0f, argb, 32, 0, 6.2831855f});
    disc->setPosition(core::Location{pose.x, pose.y, pose.z});
    disc->setNodeRotation(rotationToNodeRotation(core::Rotation{pose.yaw, pose.pitch, pose.roll}));
    // Only the two ground axes take the size.
    disc->setScale({size, size, 1.0f});
    addChild(disc);
    addChild(createMarkerLabel(manager, pose, id, value));
}

CircleMarker3DObject::~CircleMarker3DObject() = default;

boost::shared_ptr<CircleMarker3DObject> CircleMarker3DObject::create(Object3DManager* manager, uint32_t argb,
                                                                     float size, const core::Pose& pose, uint32_t id,
                                                                     int64_t value)
{
    return boost::shared_ptr<CircleMarker3DObject>(new CircleMarker3DObject(manager, argb, size, pose, id, value));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
