/*
 * Draws a bitmap with its alpha channel on a flat rectangle in the node's XZ plane. setRectangle
 * moves the corners of a one-tile mesh, and setBitmap fills or replaces the texture; the two are
 * independent and may come in either order, because the constructor already makes the mesh.
 * applyTexture ties them together by putting the current texture into the mesh material.
 * ownsTexture_ decides who removes the texture, as a clone borrows that of its source.
 */
#include "scene/objects/bitmap_panel_scene_node.h"

#include <irrlicht/IGeometryCreator.h>
#include <irrlicht/IImage.h>
#include <irrlicht/ISceneManager.h>
#include <irrlicht/IVideoDriver.h>
#include <irrlicht/SMeshBuffer.h>

#include <cstring>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

// Each panel uses this same name; textures are told apart by pointer and not looked up by name
// here.
constexpr const char* textureName = "bitmap_texture";

} // namespace

// Zero or less leaves the pass to the engine, 1 picks the transparent pass, and 2 or more the
// effect pass, which the engine draws later, so a panel with 2 is drawn after one with 1.
irr::scene::E_SCENE_NODE_RENDER_PASS bitmapPanelRenderPass(int selector)
{
    if (selector <= 0)
        return irr::scene::ESNRP_AUTOMATIC;
    return selector == 1 ? irr::scene::ESNRP_TRANSPARENT : irr::scene::ESNRP_TRANSPARENT_EFFECT;
}

BitmapPanelSceneNode::BitmapPanelSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                                           irr::s32 id, int renderPassSelector,
                                           const irr::core::vector3df& position,
                                           const irr::core::vector3df& rotation, const irr::core::vector3df& scale)
    : OwnMeshSceneNode(parent, manager, id, position, rotation, scale), selector_(renderPassSelector)
{
    // Makes the mesh at once, since render, getMaterial and getBoundingBox use mesh_ without a
    // null check.
    setRectangle(-1000, -1000, 2000, 2000);
}

BitmapPanelSceneNode::~BitmapPanelSceneNode()
{
    if (texture_ && ownsTexture_)
        driver()->removeTexture(texture_);
    if (mesh_)
        mesh_->drop();
}

irr::video::IVideoDriver* BitmapPanelSceneNode::driver() const
{
    return SceneManager->getVideoDriver();
}

void BitmapPanelSceneNode::createMesh(float width, float height)
{
    // The engine's hill plane is an SMesh.
    mesh_ = static_cast<irr::scene::SMesh*>(
        SceneManager->getGeometryCreator()->createHillPlaneMesh({width, height}, {1, 1}, nullptr, 0, {0, 0}, {1, 1}));
    mesh_->setMaterialFlag(irr::video::EMF_ANTI_ALIASING, false);
    mesh_->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    // Keeps the panel visible from both sides.
    mesh_->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    // Without filtering, enlarged bitmap pixels keep hard edges.
    mesh_->setMaterialFlag(irr::video::EMF_BILINEAR_FILTER, false);
    applyTexture();
}

void BitmapPanelSceneNode::applyTexture()
{
    for (irr::u32 i = 0; i < getMaterialCount(); ++i) {
        getMaterial(i).setTexture(0, texture_);
        getMaterial(i).MaterialType = irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    }
}

void BitmapPanelSceneNode::setRectangle(float x, float y, float width, float height)
{
    if (!mesh_)
        createMesh(width, height);
    width_ = width;
    height_ = height;
    x_ = x;
    y_ = y;
    irr::scene::IMeshBuffer* buffer = mesh_->getMeshBuffer(0);
    // The cast below holds only for standard vertices, and four of them are written.
    if (buffer->getVertexType() != irr::video::EVT_STANDARD || buffer->getVertexCount() < 4)
        return;
    auto* vertices = static_cast<irr::video::S3DVertex*>(buffer->getVertices());
    // The corners for (1, 2, 3, 4) are (1, 6), (1, 2), (4, 6) and (4, 2) in X and Z. Only
    // positions change and texture coordinates stay with their vertex, so another order would
    // mirror or turn the bitmap.
    const float xs[4] = {x, x, x + width, x + width};
    const float zs[4] = {y + height, y, y + height, y};
    for (int i = 0; i < 4; ++i) {
        vertices[i].Pos.X = xs[i];
        vertices[i].Pos.Z = zs[i];
    }
    // Tells the driver that any copy of the vertices in a hardware buffer is out of date.
    buffer->setDirty(irr::scene::EBT_VERTEX_AND_INDEX);
    mesh_->recalculateBoundingBox();
}

// Overwrites the current texture in place. Null pixels count as success and leave the old picture,
// whereas setBitmap with null and a new size gives a fully transparent one.
bool BitmapPanelSceneNode::refill(const void* pixels)
{
    if (!pixels)
        return true;
    void* target = texture_->lock(irr::video::ETLM_READ_WRITE, 0);
    if (!target)
        return false;
    // The source must hold tightly packed rows of four-byte pixels: 640 by 480 reads 1228800
    // bytes.
    std::memcpy(target, pixels, static_cast<size_t>(bitmapWidth_) * bitmapHeight_ * 4);
    texture_->unlock();
    return true;
}

bool BitmapPanelSceneNode::setBitmap(irr::u32 width, irr::u32 height, irr::video::ECOLOR_FORMAT format,
                                     const void* pixels)
{
    if (format != irr::video::ECF_A8R8G8B8)
        return false;
    if (texture_ && bitmapWidth_ == width && bitmapHeight_ == height)
        return refill(pixels);

    irr::video::IImage* image = nullptr;
    if (pixels) {
        // The image copies the pixels, so the caller keeps its buffer and the const_cast leads to
        // no write.
        image = driver()->createImageFromData(irr::video::ECF_A8R8G8B8, {width, height}, const_cast<void*>(pixels),
                                              false, false);
    } else {
        image = driver()->createImage(irr::video::ECF_A8R8G8B8, {width, height});
        if (image)
            image->fill(irr::video::SColor(0));
    }
    if (!image)
        return false;
    irr::video::ITexture* made = driver()->addTexture(irr::io::path(textureName), image);
    image->drop();
    if (!made)
        return false;

    // Each failure above returns before this point and keeps the old bitmap. The new texture goes
    // into the material before the old one is removed, so the material never refers to a removed
    // texture.
    irr::video::ITexture* previous = texture_;
    texture_ = made;
    bitmapWidth_ = width;
    bitmapHeight_ = height;
    applyTexture();
    if (previous && ownsTexture_)
        driver()->removeTexture(previous);
    ownsTexture_ = true;
    return true;
}

void BitmapPanelSceneNode::OnRegisterSceneNode()
{
    registerIn(bitmapPanelRenderPass(selector_));
}

void BitmapPanelSceneNode::render()
{
    irr::video::IVideoDriver* video = driver();
    irr::scene::IMeshBuffer* buffer = mesh_->getMeshBuffer(0);
    video->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
    // A copy, so forcing the blend type affects this draw only, even if someone changed the
    // material through getMaterial.
    irr::video::SMaterial material = buffer->getMaterial();
    material.MaterialType = irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    video->setMaterial(material);
    video->drawMeshBuffer(buffer);
}

const irr::core::aabbox3df& BitmapPanelSceneNode::getBoundingBox() const
{
    return mesh_->getMeshBuffer(0)->getBoundingBox();
}

irr::video::SMaterial& BitmapPanelSceneNode::getMaterial(irr::u32)
{
    return mesh_->getMeshBuffer(0)->getMaterial();
}

// The clone gets its own mesh but shares the texture, so the source must keep its bitmap while the
// clone is drawn. A setBitmap of the same size on either one changes both; another size gives the
// clone a texture of its own.
irr::scene::ISceneNode* BitmapPanelSceneNode::clone(irr::scene::ISceneNode* newParent,
                                                    irr::scene::ISceneManager* newManager)
{
    auto* node = new BitmapPanelSceneNode(newParent ? newParent : Parent, newManager ? newManager : SceneManager,
                                          ID, selector_, RelativeTranslation);
    // Brings over rotation and scale, which the constructor call above leaves at their defaults.
    node->cloneMembers(this, newManager ? newManager : SceneManager);
    node->setRectangle(x_, y_, width_, height_);
    node->getMaterial(0) = getMaterial(0);
    if (texture_) {
        // Shared, not owned: the original removes it from the driver.
        node->texture_ = texture_;
        node->ownsTexture_ = false;
        node->bitmapWidth_ = bitmapWidth_;
        node->bitmapHeight_ = bitmapHeight_;
    }
    // The new parent holds its own reference, so the creation reference is dropped; without a new
    // parent the caller keeps it and must drop it.
    if (newParent)
        node->drop();
    return node;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
