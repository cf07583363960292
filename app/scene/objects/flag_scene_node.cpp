/*
 * Builds a flag as one mesh of two buffers, pole first and pennant second, and hands it to the
 * base node. Recolouring picks the pennant by its buffer index, so the order of the buffers
 * matters. A sibling builds its own mesh, so recolouring one flag leaves the other alone.
 */
#include "scene/objects/flag_scene_node.h"

#include "scene/objects/mesh_colors.h"

#include <irrlicht/CMeshBuffer.h>
#include <irrlicht/IGeometryCreator.h>
#include <irrlicht/ISceneManager.h>
#include <irrlicht/SMesh.h>

#include <initializer_list>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

irr::scene::IMesh* flagMesh(irr::scene::ISceneManager* manager)
{
    irr::scene::IMesh* pole = manager->getGeometryCreator()->createCylinderMesh(0.01f, 1.0f, 2, 0xFFFFFFFF, true, 0);
    auto* mesh = new irr::scene::SMesh;
    // The new mesh takes its own reference, so the buffer outlives the pole mesh dropped next.
    mesh->addMeshBuffer(pole->getMeshBuffer(0));
    pole->drop();

    auto* pennant = new irr::scene::SMeshBuffer;
    // A starting colour only: ColouredNodeObject calls setColor right after making the node.
    const irr::video::SColor red(0x00FF0000);
    for (const irr::core::vector3df& corner :
         {irr::core::vector3df(0, 1.0f, 0), irr::core::vector3df(0, 0.5f, 0), irr::core::vector3df(0.5f, 0.75f, 0)}) {
        // The index is read before the vertex is added, so the corners get 0, 1 and 2 and form one
        // triangle.
        pennant->Indices.push_back(static_cast<irr::u16>(pennant->Vertices.size()));
        pennant->Vertices.push_back(irr::video::S3DVertex(corner, {0, 0, 1}, red, {0, 0}));
    }
    pennant->recalculateBoundingBox();
    // A single triangle has one front face; with culling on, the pennant would vanish from behind.
    pennant->Material.BackfaceCulling = false;
    pennant->Material.Lighting = false;
    mesh->addMeshBuffer(pennant);
    pennant->drop();
    mesh->recalculateBoundingBox();
    return mesh;
}

} // namespace

FlagSceneNode::FlagSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id,
                             const irr::core::vector3df& position, const irr::core::vector3df& rotation,
                             const irr::core::vector3df& scale)
    : OwnedMeshSceneNode(flagMesh(manager), parent, manager, id, position, rotation, scale)
{
}

void FlagSceneNode::setColor(irr::video::SColor colour)
{
    // Buffer 1 is the pennant, the second one added in flagMesh.
    setStandardVertexColors(getMesh(), 1, colour);
}

OwnedMeshSceneNode* FlagSceneNode::makeSibling(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                                               const irr::core::vector3df& position) const
{
    return new FlagSceneNode(parent, manager, ID, position);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
