/*
 * Puts a bitmap panel's engine node behind the 3D object interface. The constructor makes the
 * node, hands it to the base and keeps a typed pointer, through which the rectangle and the
 * texture are reached. Pixels come in whole through setBitmap, or are written in place between
 * lockTexture and unlockTexture; the format code is checked here before the node sees any pixels.
 */
#include "scene/objects/bitmap_pannel3d_object.h"

#include "scene/objects/bitmap_panel_scene_node.h"
#include "scene/objects/object3d_manager.h"

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

// A8R8G8B8 and R8G8B8 both give 0, so the code alone does not tell whether a texture has an alpha
// channel.
int codeOf(irr::video::ECOLOR_FORMAT format)
{
    switch (format) {
    case irr::video::ECF_A8R8G8B8:
    case irr::video::ECF_R8G8B8:
        return 0;
    case irr::video::ECF_R5G6B5:
        return 2;
    case irr::video::ECF_A1R5G5B5:
        return 3;
    default:
        return -1;
    }
}

} // namespace

BitmapPannel3DObject::BitmapPannel3DObject(Object3DManager* manager, float x, float y, float width, float height,
                                           uint32_t bitmapWidth, uint32_t bitmapHeight, int pixelFormat,
                                           int renderPassSelector, const void* pixels)
    : Object3DBase(manager),
      panel_(new BitmapPanelSceneNode(nullptr, manager->sceneManager(), -1, renderPassSelector))
{
    setSceneNode(panel_);
    panel_->setRectangle(x, y, width, height);
    // With another code the panel has its rectangle but no texture: lockTexture gives null and
    // pixelFormat -1 until a setBitmap succeeds.
    if (pixelFormat == format32Bit)
        panel_->setBitmap(bitmapWidth, bitmapHeight, irr::video::ECF_A8R8G8B8, pixels);
}

BitmapPannel3DObject::~BitmapPannel3DObject() = default;

void BitmapPannel3DObject::setRectangle(float x, float y, float width, float height)
{
    panel_->setRectangle(x, y, width, height);
}

bool BitmapPannel3DObject::setBitmap(uint32_t width, uint32_t height, int pixelFormat, const void* pixels)
{
    // The code is tested first, so a refused format never reaches the node and its texture stays
    // as it was.
    return pixelFormat == format32Bit && panel_->setBitmap(width, height, irr::video::ECF_A8R8G8B8, pixels);
}

void* BitmapPannel3DObject::lockTexture()
{
    irr::video::ITexture* texture = panel_->texture();
    return texture ? texture->lock(irr::video::ETLM_WRITE_ONLY, 0) : nullptr;
}

void BitmapPannel3DObject::unlockTexture()
{
    if (irr::video::ITexture* texture = panel_->texture())
        texture->unlock();
}

int BitmapPannel3DObject::pixelFormat() const
{
    // Asked of the texture itself, because a driver may create one in another format than
    // requested.
    irr::video::ITexture* texture = panel_->texture();
    return texture ? codeOf(texture->getColorFormat()) : -1;
}

float BitmapPannel3DObject::rectangleX() const { return panel_->rectangleX(); }
float BitmapPannel3DObject::rectangleY() const { return panel_->rectangleY(); }
float BitmapPannel3DObject::rectangleWidth() const { return panel_->rectangleWidth(); }
float BitmapPannel3DObject::rectangleHeight() const { return panel_->rectangleHeight(); }
uint32_t BitmapPannel3DObject::bitmapWidth() const { return panel_->bitmapWidth(); }
uint32_t BitmapPannel3DObject::bitmapHeight() const { return panel_->bitmapHeight(); }

} // namespace vemo::robot_platforms::kairon::gui::obj
