// A flag: a thin white pole 1 m high with a triangular pennant from its top
// down to half its height, pointing 0.5 m along the robot's +x. Render thread
// (the GUI thread).
#pragma once

#include "scene/objects/owned_mesh_scene_node.h"

namespace vemo::robot_platforms::kairon::gui::obj {

class FlagSceneNode : public OwnedMeshSceneNode {
public:
    FlagSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id,
                  const irr::core::vector3df& position = {0, 0, 0}, const irr::core::vector3df& rotation = {0, 0, 0},
                  const irr::core::vector3df& scale = {1, 1, 1});

    // The pennant only; the pole stays white.
    void setColor(irr::video::SColor colour);

protected:
    OwnedMeshSceneNode* makeSibling(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                                    const irr::core::vector3df& position) const override;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
