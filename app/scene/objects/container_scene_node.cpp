/*
 * Groups child nodes without drawing anything itself: registration passes through to the children,
 * and the bounding box follows them only when recomputeBoundingBox is called.
 */
#include "scene/objects/container_scene_node.h"

#include <irrlicht/ISceneManager.h>

namespace vemo::robot_platforms::kairon::gui::obj {

ContainerSceneNode::ContainerSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                                       irr::s32 id)
    : ISceneNode(parent, manager, id, irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, 0),
                 irr::core::vector3df(1, 1, 1))
{
    setAutomaticCulling(irr::scene::EAC_OFF);
}

void ContainerSceneNode::OnRegisterSceneNode()
{
    // Returning here skips the base call that registers the children, so hiding the container
    // hides all below it.
    if (!IsVisible)
        return;
    SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_AUTOMATIC);
    if (IsVisible)
        ISceneNode::OnRegisterSceneNode();
}

void ContainerSceneNode::recomputeBoundingBox()
{
    // The box starts as the origin and always contains it: a child box from (1, 1, 1) to (2, 2, 2)
    // gives (0, 0, 0) to (2, 2, 2).
    box_.reset(0, 0, 0);
    for (irr::scene::ISceneNode* child : getChildren()) {
        box_.addInternalPoint(child->getBoundingBox().MaxEdge);
        box_.addInternalPoint(child->getBoundingBox().MinEdge);
    }
}

irr::scene::ISceneNode* ContainerSceneNode::clone(irr::scene::ISceneNode* newParent,
                                                  irr::scene::ISceneManager* newManager)
{
    if (!newParent)
        newParent = Parent;
    if (!newManager)
        newManager = SceneManager;
    auto* node = new ContainerSceneNode(newParent, newManager, ID);
    node->cloneMembers(this, newManager);
    node->box_ = box_;
    // The new parent holds its own reference; without a parent the caller gets the creation
    // reference.
    if (newParent)
        node->drop();
    return node;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
