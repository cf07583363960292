// How a 3D object reaches the engine: the scene manager it creates its nodes
// with and the node of the current root container. The visual front end
// implements it and hands itself to every object it builds. GUI thread.
#pragma once

#include <irrlicht/ISceneManager.h>
#include <irrlicht/ISceneNode.h>

namespace vemo::robot_platforms::kairon::gui::obj {

class Object3DManager {
public:
    virtual ~Object3DManager() = default;
    virtual irr::scene::ISceneManager* sceneManager() = 0;
    // Null while there is no root container.
    virtual irr::scene::ISceneNode* rootSceneNode() = 0;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
