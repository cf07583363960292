/*
 * Takes a mesh node through the engine's frame: registration queues it, and the scene manager
 * later calls render(). Bounds, materials and their count are answered straight from the mesh, so
 * a change to a buffer shows without any copy to refresh. Cloning asks the concrete kind for a new
 * node through makeSibling() and then carries state over.
 */
#include "scene/objects/owned_mesh_scene_node.h"

#include "scene/objects/mesh_colors.h"

#include <irrlicht/ISceneManager.h>
#include <irrlicht/IVideoDriver.h>

namespace vemo::robot_platforms::kairon::gui::obj {

OwnedMeshSceneNode::OwnedMeshSceneNode(irr::scene::IMesh* mesh, irr::scene::ISceneNode* parent,
                                       irr::scene::ISceneManager* manager, irr::s32 id,
                                       const irr::core::vector3df& position, const irr::core::vector3df& rotation,
                                       const irr::core::vector3df& scale)
    : IMeshSceneNode(parent, manager, id, position, rotation, scale), mesh_(mesh)
{
}

OwnedMeshSceneNode::~OwnedMeshSceneNode()
{
    // Balances the creation reference; the constructor stores the pointer without a grab.
    mesh_->drop();
}

void OwnedMeshSceneNode::OnRegisterSceneNode()
{
    // The automatic pass lets the engine choose between solid and transparent by the node's
    // materials.
    if (IsVisible)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_AUTOMATIC);
    ISceneNode::OnRegisterSceneNode();
}

void OwnedMeshSceneNode::render()
{
    irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
    // The driver keeps the last world transform, so without this the mesh would be drawn where the
    // previous node stood.
    driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
    for (irr::u32 i = 0; i < mesh_->getMeshBufferCount(); ++i) {
        irr::scene::IMeshBuffer* buffer = mesh_->getMeshBuffer(i);
        const irr::video::SMaterial material = buffer->getMaterial();
        driver->setMaterial(material);
        driver->drawMeshBuffer(buffer);
    }
}

const irr::core::aabbox3df& OwnedMeshSceneNode::getBoundingBox() const
{
    return mesh_->getBoundingBox();
}

// The index goes to the mesh as it is: i must be below getMaterialCount().
irr::video::SMaterial& OwnedMeshSceneNode::getMaterial(irr::u32 i)
{
    return mesh_->getMeshBuffer(i)->getMaterial();
}

irr::u32 OwnedMeshSceneNode::getMaterialCount() const
{
    return mesh_->getMeshBufferCount();
}

irr::scene::ISceneNode* OwnedMeshSceneNode::clone(irr::scene::ISceneNode* newParent,
                                                  irr::scene::ISceneManager* newManager)
{
    // With no arguments the copy becomes a sibling under the same parent and manager.
    if (!newParent)
        newParent = Parent;
    if (!newManager)
        newManager = SceneManager;
    OwnedMeshSceneNode* copy = makeSibling(newParent, newManager, RelativeTranslation);
    copy->cloneMembers(this, newManager);
    copy->getMaterial(0) = getMaterial(0);
    // Under a parent, the parent's reference keeps the copy alive. Without one, the creation
    // reference is left to the caller, who must drop it.
    if (newParent)
        copy->drop();
    return copy;
}

void OwnedMeshSceneNode::setAllVertexColors(irr::video::SColor colour)
{
    for (irr::u32 i = 0; i < mesh_->getMeshBufferCount(); ++i) {
        irr::scene::IMeshBuffer* buffer = mesh_->getMeshBuffer(i);
        if (buffer->getVertexCount() > 0)
            setStandardVertexColors(buffer, colour);
    }
}

} // namespace vemo::robot_platforms::kairon::gui::obj
