#include "scene/objects/root_object3d_container.h"

#include "scene/objects/object3d_manager.h"

namespace vemo::robot_platforms::kairon::gui::obj {

RootObject3DContainer::RootObject3DContainer(Object3DManager* manager) : Object3DContainer(manager, NoNode{})
{
    irr::scene::ISceneNode* node = manager->sceneManager()->addEmptySceneNode(nullptr, -1);
    node->grab();
    setSceneNode(node);
}

RootObject3DContainer::~RootObject3DContainer()
{
    // The scene's root lets go first; the base destructors drop the last reference.
    sceneNode()->remove();
}

} // namespace vemo::robot_platforms::kairon::gui::obj
