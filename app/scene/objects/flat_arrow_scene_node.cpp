/*
 * Builds a dart-shaped mesh of four corners and two triangles in the engine's X-Z plane, which is
 * the ground, and hands it to the base node. Each node, siblings included, gets a mesh of its own.
 */
#include "scene/objects/flat_arrow_scene_node.h"

#include <irrlicht/CMeshBuffer.h>
#include <irrlicht/SMesh.h>

#include <initializer_list>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

irr::scene::IMesh* flatArrowMesh()
{
    auto* buffer = new irr::scene::SMeshBuffer;
    const irr::video::SColor red(0x00FF0000);
    // Notch, rear corner, tip, other rear corner.
    for (const irr::core::vector3df& corner : {irr::core::vector3df(0, 0, 0), irr::core::vector3df(-0.2f, 0, -0.5f),
                                               irr::core::vector3df(0.8f, 0, 0), irr::core::vector3df(-0.2f, 0, 0.5f)})
        buffer->Vertices.push_back(irr::video::S3DVertex(corner, {0, 0, 1}, red, {0, 0}));
    // Both triangles share the edge from notch to tip. Split between the rear corners instead, the
    // shape would fill in the notch.
    for (const irr::u16 index : {0, 1, 2, 0, 2, 3})
        buffer->Indices.push_back(index);
    buffer->recalculateBoundingBox();
    // Keeps the arrow visible from above and below, whichever way the triangles wind.
    buffer->Material.BackfaceCulling = false;
    auto* mesh = new irr::scene::SMesh;
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    // Works on the buffers already in the mesh, so it must follow addMeshBuffer.
    mesh->setMaterialFlag(irr::video::EMF_LIGHTING, true);
    // Joins the buffers' boxes, so the buffer's own box has to be computed first.
    mesh->recalculateBoundingBox();
    return mesh;
}

} // namespace

FlatArrowSceneNode::FlatArrowSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                                       irr::s32 id, const irr::core::vector3df& position,
                                       const irr::core::vector3df& rotation, const irr::core::vector3df& scale)
    : OwnedMeshSceneNode(flatArrowMesh(), parent, manager, id, position, rotation, scale)
{
}

OwnedMeshSceneNode* FlatArrowSceneNode::makeSibling(irr::scene::ISceneNode* parent,
                                                    irr::scene::ISceneManager* manager,
                                                    const irr::core::vector3df& position) const
{
    return new FlatArrowSceneNode(parent, manager, ID, position);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
