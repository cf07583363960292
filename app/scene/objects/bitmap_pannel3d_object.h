// A flat rectangle on the ground showing a 32-bit ARGB bitmap: the building
// block of the grid map's and the sparse map's tiles. Its users write the
// pixels themselves between lockTexture and unlockTexture. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

class BitmapPanelSceneNode;

class BitmapPannel3DObject : public Object3DBase {
public:
    // Pixel-format codes: 0 32-bit colour, 2 R5G6B5, 3 A1R5G5B5, -1 any other.
    static constexpr int format32Bit = 0;

    // Only code 0 makes a texture (fully transparent without pixels).
    BitmapPannel3DObject(Object3DManager* manager, float x, float y, float width, float height,
                         uint32_t bitmapWidth, uint32_t bitmapHeight, int pixelFormat, int renderPassSelector,
                         const void* pixels = nullptr);
    ~BitmapPannel3DObject() override;

    void setRectangle(float x, float y, float width, float height);
    // False for a code other than 0, or when no texture could be made; the
    // previous texture then stays.
    bool setBitmap(uint32_t width, uint32_t height, int pixelFormat, const void* pixels);
    // Write-only pixels of the texture; null without a texture or on a driver
    // that cannot lock.
    void* lockTexture();
    // Uploads the pixels; nothing without a texture.
    void unlockTexture();
    // -1 without a texture.
    int pixelFormat() const;

    float rectangleX() const;
    float rectangleY() const;
    float rectangleWidth() const;
    float rectangleHeight() const;
    uint32_t bitmapWidth() const;
    uint32_t bitmapHeight() const;

    BitmapPanelSceneNode* panelNode() const { return panel_; }

private:
    BitmapPanelSceneNode* panel_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
