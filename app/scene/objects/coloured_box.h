// An engine box of edge 1 in one vertex colour with lighting and back-face
// culling off: the brick that lines, walls, traces and bumper markers are
// built of. GUI thread.
#pragma once

#include <irrlicht/ISceneManager.h>
#include <irrlicht/ISceneNode.h>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

// The scene manager holds the node (through the parent); no reference is returned.
irr::scene::ISceneNode* addColouredBox(irr::scene::ISceneManager* manager, irr::scene::ISceneNode* parent,
                                       uint32_t argb, const irr::core::vector3df& position,
                                       const irr::core::vector3df& rotationDegrees,
                                       const irr::core::vector3df& scale);

// Lighting and back-face culling off on every material of the node.
void unlitTwoSided(irr::scene::ISceneNode& node);

} // namespace vemo::robot_platforms::kairon::gui::obj
