// A window-sized 2D overlay painted with Qt and drawn over the 3D scene: a
// subclass paints the cleared image, and the image is copied into one or more
// engine textures (as large as the driver allows) and blended over the frame.
// It repaints only in frames after invalidate. GUI thread, inside the frame.
#pragma once

#include "scene/overlay_tile_layout.h"

#include <QImage>
#include <QSize>

#include <boost/optional.hpp>

#include <irrlicht/ITexture.h>
#include <irrlicht/IrrlichtDevice.h>

#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::gui {

class NrvnQtIrrTextureBase {
public:
    // maxTexture: the driver's own limit unless given.
    NrvnQtIrrTextureBase(irr::IrrlichtDevice* device, std::string name,
                         boost::optional<irr::core::dimension2du> maxTexture = boost::none);
    NrvnQtIrrTextureBase(const NrvnQtIrrTextureBase&) = delete;
    NrvnQtIrrTextureBase& operator=(const NrvnQtIrrTextureBase&) = delete;
    virtual ~NrvnQtIrrTextureBase();

    // 0, or −1 when the driver cannot make the textures (no image is kept).
    int create(const QSize& size);
    void resize(const QSize& size);
    void invalidate() { dirty_ = true; }
    // Uploads when invalidated, then draws every tile; an empty overlay is
    // neither uploaded again nor drawn.
    void draw();
    // (−1, −1) without an image.
    QSize imageSize() const;

    bool isDirty() const { return dirty_; }
    const std::vector<irr::video::ITexture*>& tiles() const { return tiles_; }
    const OverlayTileLayout& layout() const { return layout_; }

protected:
    // Paints into the image, cleared to transparent.
    virtual void paint(QImage& image) = 0;

private:
    bool layoutTiles(const QSize& size);
    irr::video::ITexture* createTile(const OverlayTile& tile);
    void releaseTiles();
    void upload();

    irr::IrrlichtDevice* device_;
    std::string name_;
    irr::core::dimension2du maxTexture_;
    OverlayTileLayout layout_;
    std::vector<irr::video::ITexture*> tiles_;
    bool dirty_ = false;
    // The previous paint left the image empty, so the tiles hold zeros.
    bool lastPaintEmpty_ = false;
    boost::optional<QImage> image_;
};

} // namespace vemo::robot_platforms::kairon::gui
