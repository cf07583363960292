/*
 * Adds a cube in a single vertex colour under a given parent, and offers the unlit, two-sided
 * material setting for other nodes as well.
 */
#include "scene/objects/coloured_box.h"

#include <irrlicht/IMeshManipulator.h>
#include <irrlicht/IMeshSceneNode.h>

namespace vemo::robot_platforms::kairon::gui::obj {

void unlitTwoSided(irr::scene::ISceneNode& node)
{
    node.setMaterialFlag(irr::video::EMF_LIGHTING, false);
    node.setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, false);
}

irr::scene::ISceneNode* addColouredBox(irr::scene::ISceneManager* manager, irr::scene::ISceneNode* parent,
                                       uint32_t argb, const irr::core::vector3df& position,
                                       const irr::core::vector3df& rotationDegrees,
                                       const irr::core::vector3df& scale)
{
    // The cube's edge is 1, so the scale is the box's size: (2, 0.1, 0.1) gives a bar 2 long and
    // 0.1 thick.
    irr::scene::IMeshSceneNode* box = manager->addCubeSceneNode(1, parent, -1, position, rotationDegrees, scale);
    unlitTwoSided(*box);
    manager->getMeshManipulator()->setVertexColors(box->getMesh(), irr::video::SColor(argb));
    return box;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
