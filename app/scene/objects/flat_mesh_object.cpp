/*
 * Wraps a ready vertex buffer in a mesh and a scene node, with the material and render pass chosen
 * from the colour's alpha. The constructor then gives the detached node to the base object.
 */
#include "scene/objects/flat_mesh_object.h"

#include "scene/objects/object3d_manager.h"

#include <irrlicht/SMesh.h>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

irr::scene::NrvnMeshSceneNode* flatMeshNode(Object3DManager* manager, irr::scene::SMeshBuffer* buffer,
                                            irr::video::SColor colour, bool transparentPass)
{
    // Alpha 0x80 in 0x80FF0000 selects vertex-alpha blending; 0xFFFF0000 stays solid and keeps its
    // normal pass even with transparentPass set.
    const bool translucent = colour.getAlpha() != 0xFF;
    buffer->recalculateBoundingBox();
    buffer->Material.BackfaceCulling = false;
    buffer->Material.Lighting = false;
    buffer->Material.MaterialType = translucent ? irr::video::EMT_TRANSPARENT_VERTEX_ALPHA : irr::video::EMT_SOLID;
    auto* mesh = new irr::scene::SMesh;
    mesh->addMeshBuffer(buffer);
    // Uses up the caller's reference, so the mesh now keeps the buffer alive and the caller must
    // not drop it again.
    buffer->drop();
    mesh->recalculateBoundingBox();
    auto* node = new irr::scene::NrvnMeshSceneNode(mesh, manager->rootSceneNode(), manager->sceneManager(), -1);
    if (translucent && transparentPass)
        node->forcedRenderPass = irr::scene::ESNRP_TRANSPARENT_EFFECT;
    mesh->drop();
    // The creation reference stays with the object; the root lets go of its own.
    node->remove();
    return node;
}

} // namespace

FlatMeshObject::FlatMeshObject(Object3DManager* manager, irr::scene::SMeshBuffer* buffer, uint32_t colour,
                               bool transparentPass)
    : Object3DBase(manager), meshNode_(flatMeshNode(manager, buffer, irr::video::SColor(colour), transparentPass))
{
    setSceneNode(meshNode_);
}

FlatMeshObject::~FlatMeshObject()
{
    meshNode_ = nullptr;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
