// The node of a flat, unlit, two-sided mesh of one buffer (pie, ring): the
// material turns translucent with the colour's alpha, and a translucent mesh
// may go to the transparent-effect pass. GUI thread.
#pragma once

#include "scene/objects/nrvn_mesh_scene_node.h"

#include <irrlicht/CMeshBuffer.h>
#include <irrlicht/SColor.h>

namespace vemo::robot_platforms::kairon::gui::obj {

class Object3DManager;

// Takes the buffer over (its creation reference); the node comes detached,
// with the one reference its caller keeps.
irr::scene::NrvnMeshSceneNode* createFlatMeshNode(Object3DManager* manager, irr::scene::SMeshBuffer* buffer,
                                                  irr::video::SColor colour, bool transparentPass);

} // namespace vemo::robot_platforms::kairon::gui::obj
