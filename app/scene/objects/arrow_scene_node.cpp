/*
 * Builds the arrow mesh and hands it to the base node, which does the rest. Each node gets a mesh
 * of its own, so recolouring one arrow's vertices leaves the others alone.
 */
#include "scene/objects/arrow_scene_node.h"

#include <irrlicht/IGeometryCreator.h>
#include <irrlicht/ISceneManager.h>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

// Runs before the base class is constructed, so it must use the manager passed in. The vertices
// start white.
irr::scene::IMesh* arrowMesh(irr::scene::ISceneManager* manager)
{
    irr::scene::IMesh* mesh =
        manager->getGeometryCreator()->createArrowMesh(4, 6, 1.0f, 0.8f, 0.02f, 0.06f, 0xFFFFFFFF, 0xFFFFFFFF);
    mesh->setMaterialFlag(irr::video::EMF_LIGHTING, true);
    return mesh;
}

} // namespace

ArrowSceneNode::ArrowSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id,
                               const irr::core::vector3df& position, const irr::core::vector3df& rotation,
                               const irr::core::vector3df& scale)
    : OwnedMeshSceneNode(arrowMesh(manager), parent, manager, id, position, rotation, scale)
{
}

OwnedMeshSceneNode* ArrowSceneNode::makeSibling(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                                                const irr::core::vector3df& position) const
{
    // Rotation and scale are left at their defaults here.
    return new ArrowSceneNode(parent, manager, ID, position);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
