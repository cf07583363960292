// A flat arrow: a dart 1 m long and 1 m wide lying in the ground plane, its
// notch at the origin, pointing along the robot's +x; lit. Render thread (the
// GUI thread).
#pragma once

#include "scene/objects/owned_mesh_scene_node.h"

namespace vemo::robot_platforms::kairon::gui::obj {

class FlatArrowSceneNode : public OwnedMeshSceneNode {
public:
    FlatArrowSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id,
                       const irr::core::vector3df& position = {0, 0, 0},
                       const irr::core::vector3df& rotation = {0, 0, 0},
                       const irr::core::vector3df& scale = {1, 1, 1});

    void setColor(irr::video::SColor colour) { setAllVertexColors(colour); }

protected:
    OwnedMeshSceneNode* makeSibling(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                                    const irr::core::vector3df& position) const override;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
