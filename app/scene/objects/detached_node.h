// Nodes that the scene manager's add… operations hang under the scene root
// are taken over by their 3D object: one reference of its own, detached so
// that the container the object joins can attach it. GUI thread.
#pragma once

#include <irrlicht/ISceneNode.h>

namespace vemo::robot_platforms::kairon::gui::obj {

template <class Node>
Node* detachedNode(Node* node)
{
    node->grab();
    node->remove();
    return node;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
