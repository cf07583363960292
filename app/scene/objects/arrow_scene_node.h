// The solid arrow of the 3D view: the engine's arrow mesh, 1 m along the
// node's +Y from its origin (shaft 0.8 m, head 0.2 m), lit. Arrow lists, the
// axis triad and marker triads use it. Render thread (the GUI thread).
#pragma once

#include "scene/objects/owned_mesh_scene_node.h"

namespace vemo::robot_platforms::kairon::gui::obj {

class ArrowSceneNode : public OwnedMeshSceneNode {
public:
    ArrowSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id,
                   const irr::core::vector3df& position = {0, 0, 0}, const irr::core::vector3df& rotation = {0, 0, 0},
                   const irr::core::vector3df& scale = {1, 1, 1});

    void setColor(irr::video::SColor colour) { setAllVertexColors(colour); }

protected:
    OwnedMeshSceneNode* makeSibling(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                                    const irr::core::vector3df& position) const override;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
