/*
 * Draws one cylinder mesh at each point of a shared list by moving the node itself from point to
 * point during render. The constructor makes the first dot mesh, which the destructor and the
 * material methods rely on being there. A missing or empty list draws nothing.
 */
#include "scene/objects/multi_dots_scene_node.h"

#include <irrlicht/IGeometryCreator.h>
#include <irrlicht/ISceneManager.h>
#include <irrlicht/IVideoDriver.h>

namespace vemo::robot_platforms::kairon::gui::obj {

MultiDotsSceneNode::MultiDotsSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                                       irr::s32 id, const irr::core::vector3df& position,
                                       const irr::core::vector3df& rotation, const irr::core::vector3df& scale)
    : OwnMeshSceneNode(parent, manager, id, position, rotation, scale)
{
    // The bounding box is a fixed cube from -1 to 1 that ignores the points, so culling by it
    // would hide dots that are in view.
    setAutomaticCulling(irr::scene::EAC_OFF);
    setDotStyle(0.2f, 0.5f, 0x0FFF0000);
}

MultiDotsSceneNode::~MultiDotsSceneNode()
{
    dot_->drop();
}

void MultiDotsSceneNode::setDotStyle(float radius, float length, uint32_t argb)
{
    if (dot_)
        dot_->drop();
    // The cylinder has 8 sides and a closed top; the colour is baked into its vertices, so a new
    // colour needs a new mesh.
    dot_ = SceneManager->getGeometryCreator()->createCylinderMesh(radius, length, 8, irr::video::SColor(argb), true,
                                                                   0);
    dot_->setMaterialFlag(irr::video::EMF_LIGHTING, true);
}

void MultiDotsSceneNode::OnRegisterSceneNode()
{
    registerIn(irr::scene::ESNRP_AUTOMATIC);
}

irr::video::SMaterial& MultiDotsSceneNode::getMaterial(irr::u32 i)
{
    return bufferMaterial(dot_, i);
}

void MultiDotsSceneNode::render()
{
    if (!points_ || points_->empty() || dot_->getMeshBufferCount() == 0)
        return;
    irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
    irr::scene::IMeshBuffer* buffer = dot_->getMeshBuffer(0);
    driver->setMaterial(buffer->getMaterial());
    for (const core::Location& point : *points_) {
        // The engine's Y axis points up, so the map's y becomes engine z and the point's height is
        // ignored: (2, 3, 5) is drawn at (2, 0, 3).
        setPosition({static_cast<float>(point.x), 0, static_cast<float>(point.y)});
        // Recomputes the absolute matrix from the new position and the parent; without it, the
        // dots would be drawn with an outdated matrix.
        updateAbsolutePosition();
        driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
        driver->drawMeshBuffer(buffer);
        driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    }
}

irr::scene::ISceneNode* MultiDotsSceneNode::clone(irr::scene::ISceneNode* newParent,
                                                  irr::scene::ISceneManager* newManager)
{
    auto* node = new MultiDotsSceneNode(newParent ? newParent : Parent, newManager ? newManager : SceneManager, ID,
                                        RelativeTranslation);
    node->cloneMembers(this, newManager ? newManager : SceneManager);
    if (getMaterialCount() > 0 && node->getMaterialCount() > 0)
        node->getMaterial(0) = getMaterial(0);
    // The new parent holds its own reference, so the one from new is given up.
    if (newParent)
        node->drop();
    return node;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
