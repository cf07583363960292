// The engine node of a bitmap panel: one flat quad on the ground showing a
// 32-bit ARGB texture, texture row 0 along the quad's lowest y. Every panel's
// texture is registered as "bitmap_texture"; panels tell theirs apart by
// handle. GUI thread only.
#pragma once

#include "scene/objects/own_mesh_scene_node.h"

#include <irrlicht/IVideoDriver.h>
#include <irrlicht/SMesh.h>
#include <irrlicht/ISceneManager.h>
#include <irrlicht/ITexture.h>

namespace vemo::robot_platforms::kairon::gui::obj {

// Selector 0 or less: automatic pass; 1: transparent; 2 or more: transparent effect.
irr::scene::E_SCENE_NODE_RENDER_PASS bitmapPanelRenderPass(int selector);

class BitmapPanelSceneNode : public OwnMeshSceneNode {
public:
    BitmapPanelSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id,
                         int renderPassSelector, const irr::core::vector3df& position = {0, 0, 0},
                         const irr::core::vector3df& rotation = {0, 0, 0},
                         const irr::core::vector3df& scale = {1, 1, 1});
    ~BitmapPanelSceneNode() override;

    // Metres, robot frame: x and y of the lowest corner.
    void setRectangle(float x, float y, float width, float height);
    // Only ECF_A8R8G8B8. The same size refills the texture in place; another
    // size makes the new texture before the old one goes, so a failure keeps
    // the old one.
    bool setBitmap(irr::u32 width, irr::u32 height, irr::video::ECOLOR_FORMAT format, const void* pixels);

    irr::video::ITexture* texture() const { return texture_; }
    irr::u32 bitmapWidth() const { return bitmapWidth_; }
    irr::u32 bitmapHeight() const { return bitmapHeight_; }
    float rectangleX() const { return x_; }
    float rectangleY() const { return y_; }
    float rectangleWidth() const { return width_; }
    float rectangleHeight() const { return height_; }
    int renderPassSelector() const { return selector_; }

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3df& getBoundingBox() const override;
    irr::video::SMaterial& getMaterial(irr::u32 i) override;
    irr::u32 getMaterialCount() const override { return 1; }
    irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent, irr::scene::ISceneManager* newManager) override;
    irr::scene::IMesh* getMesh() override { return mesh_; }

private:
    void createMesh(float width, float height);
    void applyTexture();
    bool refill(const void* pixels);
    irr::video::IVideoDriver* driver() const;

    irr::scene::SMesh* mesh_ = nullptr;
    irr::video::ITexture* texture_ = nullptr;
    bool ownsTexture_ = true;
    irr::u32 bitmapWidth_ = 0;
    irr::u32 bitmapHeight_ = 0;
    float width_ = 0;
    float height_ = 0;
    float x_ = 0;
    float y_ = 0;
    int selector_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
