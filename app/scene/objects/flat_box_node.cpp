/*
 * Adds a cube to the scene under a parent and gives it one flat, unlit colour.
 */
#include "scene/objects/flat_box_node.h"

#include <irrlicht/IMeshManipulator.h>

namespace vemo::robot_platforms::kairon::gui::obj {

irr::scene::IMeshSceneNode* addFlatBox(irr::scene::ISceneManager* scene, irr::scene::ISceneNode* parent,
                                       const FlatBox& box)
{
    // Edge and scale multiply: edge 0.5 with scale (4, 1, 1) gives a box 2 by 0.5 by 0.5.
    irr::scene::IMeshSceneNode* node =
        scene->addCubeSceneNode(box.edge, parent, -1, box.position, box.rotation, box.scale);
    node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    node->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    scene->getMeshManipulator()->setVertexColors(node->getMesh(), irr::video::SColor(box.colour));
    return node;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
