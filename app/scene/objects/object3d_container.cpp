/*
 * Keeps two structures side by side: the engine's node tree, which decides what is drawn, and a
 * list of shared pointers, which keeps the objects alive. Each child's parent_ names the container
 * that last took it in. Adding re-hangs the node but does not touch the list of the container it
 * came from.
 */
#include "scene/objects/object3d_container.h"

#include "scene/objects/container_scene_node.h"
#include "scene/objects/object3d_manager.h"

#include <algorithm>

namespace vemo::robot_platforms::kairon::gui::obj {

Object3DContainer::Object3DContainer(Object3DManager* manager) : Object3DBase(manager)
{
    setSceneNode(new ContainerSceneNode(nullptr, manager->sceneManager(), -1));
}

Object3DContainer::Object3DContainer(Object3DManager* manager, NoNode) : Object3DBase(manager) {}

Object3DContainer::~Object3DContainer()
{
    releaseChildren();
}

void Object3DContainer::cascade()
{
    for (const Child& child : children_)
        child->cascade();
}

void Object3DContainer::addChild(const Child& child)
{
    irr::scene::ISceneNode* node = child->sceneNode();
    if (!node)
        return;
    // The old parent drops its reference here; the child object's own reference keeps the node
    // alive until it is hung again.
    if (node->getParent())
        node->getParent()->removeChild(node);
    sceneNode()->addChild(node);
    children_.push_back(child);
    child->parent_ = this;
}

void Object3DContainer::removeChild(const Child& child)
{
    sceneNode()->removeChild(child->sceneNode());
    if (child->parent_ != this)
        return;
    // Takes out every entry of this child, so one removal also undoes a double add.
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    child->parent_ = nullptr;
}

void Object3DContainer::removeAllChildren()
{
    releaseChildren();
}

unsigned Object3DContainer::childCount() const
{
    return static_cast<unsigned>(children_.size());
}

void Object3DContainer::releaseChildren()
{
    // A kind built with NoNode may have no node yet.
    if (sceneNode())
        sceneNode()->removeAll();
    for (const Child& child : children_)
        child->parent_ = nullptr;
    children_.clear();
}

} // namespace vemo::robot_platforms::kairon::gui::obj
