/*
 * Assembles a marker from three parts at one pose: a flat box, a text label and an axis triad. The
 * box hangs directly under the marker's node, while label and triad are child objects of the
 * container.
 */
#include "scene/objects/square_marker3d_object.h"

#include "scene/objects/axis3d_container.h"
#include "scene/objects/detached_node.h"
#include "scene/objects/engine_axes.h"
#include "scene/objects/flat_box_node.h"
#include "scene/objects/marker_label.h"
#include "scene/objects/object3d_manager.h"
#include "scene/objects/rotation_to_node_rotation.h"

namespace vemo::robot_platforms::kairon::gui::obj {

// The marker's own node is an empty node; the square hangs under it, not as
// a child object.
SquareMarker3DObject::SquareMarker3DObject(Object3DManager* manager, uint32_t argb, float size,
                                           const core::Pose& pose, uint32_t id, int64_t value)
    : Object3DContainer(manager, NoNode{})
{
    irr::scene::ISceneManager* scene = manager->sceneManager();
    // Computed once and given to both the box and the triad, so the two cannot disagree about the
    // orientation.
    const irr::core::vector3df rotation = rotationToNodeRotation(core::Rotation{pose.yaw, pose.pitch, pose.roll});
    irr::scene::ISceneNode* node = detachedNode(scene->addEmptySceneNode(nullptr, -1));
    // The base was constructed with NoNode, so the node is set here before the box and the
    // children are added.
    setSceneNode(node);
    // The middle factor 0.001 thins the box along the engine's vertical axis, while both sides
    // keep the full size.
    addFlatBox(scene, node,
               {size, toEnginePosition(core::Location{pose.x, pose.y, pose.z}), rotation, {1.0f, 0.001f, 1.0f}, argb});
    addChild(createMarkerLabel(manager, pose, id, value));
    const auto axes = Axis3DContainer::create(manager);
    // A fixed scale: the triad does not grow with the marker's size.
    axes->setUniformScale(0.1f);
    // setPosition takes the map location itself, unlike the box, which needs toEnginePosition
    // first. The rotation is already in node form.
    axes->setPosition(core::Location{pose.x, pose.y, pose.z});
    axes->setNodeRotation(rotation);
    addChild(axes);
}

SquareMarker3DObject::~SquareMarker3DObject() = default;

boost::shared_ptr<SquareMarker3DObject> SquareMarker3DObject::create(Object3DManager* manager, uint32_t argb,
                                                                     float size, const core::Pose& pose, uint32_t id,
                                                                     int64_t value)
{
    return boost::shared_ptr<SquareMarker3DObject>(new SquareMarker3DObject(manager, argb, size, pose, id, value));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
