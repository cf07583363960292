/*
 * Keeps a Qt image and a row of engine textures in step: layout_.tiles[i] says which part of the
 * image tiles_[i] shows. create and resize build the textures first and the image after them. draw
 * is the per-frame entry: it has upload paint and copy the image if dirty_ is set, then blends the
 * tiles. The device must outlive the object, since the destructor still hands the textures back to
 * the driver.
 */
#include "scene/nrvn_qt_irr_texture_base.h"

#include <irrlicht/IVideoDriver.h>

#include <cstring>

namespace vemo::robot_platforms::kairon::gui {
namespace {

// True when every byte is zero: the first byte is checked, then the buffer is compared with itself
// shifted by one, so each byte must equal the one before it. An empty buffer counts as transparent
// and is never read. Colour bytes count too, so a pixel 0x00FF0000 makes the image non-empty
// despite its zero alpha.
bool isTransparent(const QImage& image)
{
    const uchar* bits = image.constBits();
    const auto size = static_cast<size_t>(image.sizeInBytes());
    return size == 0 || (bits[0] == 0 && std::memcmp(bits, bits + 1, size - 1) == 0);
}

} // namespace

NrvnQtIrrTextureBase::NrvnQtIrrTextureBase(irr::IrrlichtDevice* device, std::string name,
                                           boost::optional<irr::core::dimension2du> maxTexture)
    : device_(device),
      name_(std::move(name)),
      maxTexture_(maxTexture ? *maxTexture : device->getVideoDriver()->getMaxTextureSize())
{
}

NrvnQtIrrTextureBase::~NrvnQtIrrTextureBase()
{
    image_.reset();
    releaseTiles();
}

// Leaves dirty_ as it is, so without an invalidate the first draws show the zero-filled tiles and
// paint is not called.
int NrvnQtIrrTextureBase::create(const QSize& size)
{
    if (!layoutTiles(size))
        return -1;
    image_.emplace(size, QImage::Format_ARGB32);
    image_->fill(Qt::transparent);
    return 0;
}

void NrvnQtIrrTextureBase::resize(const QSize& size)
{
    if (!image_ || image_->size() == size)
        return;
    // Dropped before the tiles are rebuilt, so a failure leaves neither image nor tiles and draw
    // has nothing to do.
    image_.reset();
    if (!layoutTiles(size))
        return;
    dirty_ = true;
    image_.emplace(size, QImage::Format_ARGB32);
    image_->fill(Qt::transparent);
}

QSize NrvnQtIrrTextureBase::imageSize() const
{
    return image_ ? image_->size() : QSize(-1, -1);
}

// All or nothing: if one texture fails, those already made are released and the layout is cleared,
// so tiles_ and layout_.tiles never differ in length afterwards. The size must not be negative,
// because it is cast to unsigned.
bool NrvnQtIrrTextureBase::layoutTiles(const QSize& size)
{
    releaseTiles();
    layout_ = layoutOverlayTiles(static_cast<unsigned>(size.width()), static_cast<unsigned>(size.height()),
                                 maxTexture_);
    for (const OverlayTile& tile : layout_.tiles) {
        irr::video::ITexture* texture = createTile(tile);
        if (!texture) {
            releaseTiles();
            return false;
        }
        tiles_.push_back(texture);
    }
    return true;
}

// Exactly the tile's size and zero-filled, or nothing.
irr::video::ITexture* NrvnQtIrrTextureBase::createTile(const OverlayTile& tile)
{
    irr::video::IVideoDriver* driver = device_->getVideoDriver();
    const irr::core::dimension2du size(tile.width, tile.height);
    // Drawn 1:1 and rewritten every frame: mipmaps would only be rebuilt for nothing.
    const bool mipmaps = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
    // The flag belongs to the whole driver, so it is put back right after the call, also when no
    // texture came out.
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    irr::video::ITexture* texture =
        driver->addTexture(size, (name_ + "." + std::to_string(tile.index)).c_str(), irr::video::ECF_A8R8G8B8);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipmaps);
    if (!texture)
        return nullptr;
    const irr::core::dimension2du storage = texture->getSize();
    // Storage may be larger than the tile, such as 1024 by 1024 for 800 by 600, but a texture the
    // driver made smaller is refused.
    if (texture->getOriginalSize() != size || storage.Width < size.Width || storage.Height < size.Height) {
        driver->removeTexture(texture);
        return nullptr;
    }
    void* bits = texture->lock(irr::video::ETLM_WRITE_ONLY, 0);
    if (!bits) {
        driver->removeTexture(texture);
        return nullptr;
    }
    // Our own reference beside the driver's; releaseTiles gives it back.
    texture->grab();
    std::memset(bits, 0, static_cast<size_t>(texture->getPitch()) * storage.Height);
    texture->unlock();
    return texture;
}

void NrvnQtIrrTextureBase::releaseTiles()
{
    lastPaintEmpty_ = false;
    irr::video::IVideoDriver* driver = device_->getVideoDriver();
    for (irr::video::ITexture* texture : tiles_) {
        // The driver still holds its reference after this drop, so the texture is alive for
        // removeTexture.
        texture->drop();
        driver->removeTexture(texture);
    }
    tiles_.clear();
    layout_ = OverlayTileLayout{};
}

// Each tile takes its own width and height of the image; rows copy unchanged
// since ARGB32 and A8R8G8B8 share their byte layout.
void NrvnQtIrrTextureBase::upload()
{
    if (image_->isNull())
        return;
    image_->fill(Qt::transparent);
    paint(*image_);
    // Most frames paint nothing; the tiles already hold the last empty paint.
    const bool empty = isTransparent(*image_);
    // The first empty paint after a visible one is still copied, to wipe the tiles. For paints of
    // text, nothing, nothing, the first two are uploaded and the third is not.
    const bool unchanged = empty && lastPaintEmpty_;
    lastPaintEmpty_ = empty;
    if (unchanged)
        return;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const OverlayTile& tile = layout_.tiles[i];
        auto* bits = static_cast<unsigned char*>(tiles_[i]->lock(irr::video::ETLM_WRITE_ONLY, 0));
        if (!bits)
            continue;
        const irr::u32 pitch = tiles_[i]->getPitch();
        for (unsigned row = 0; row < tile.height; ++row) {
            // Four bytes per pixel: a tile at x 1024 starts 4096 bytes into each image row.
            const uchar* source = image_->constScanLine(static_cast<int>(tile.y + row)) + tile.x * 4;
            // Row by row, because the texture's pitch can be larger than the tile's width in
            // bytes.
            std::memcpy(bits + static_cast<size_t>(row) * pitch, source, tile.width * 4);
        }
        tiles_[i]->unlock();
    }
}

void NrvnQtIrrTextureBase::draw()
{
    // Comes before the empty test because upload sets lastPaintEmpty_. Without an image dirty_
    // stays set, so an early invalidate is honoured once create has succeeded.
    if (dirty_ && image_) {
        upload();
        dirty_ = false;
    }
    // A transparent overlay changes no pixel of the frame.
    if (lastPaintEmpty_)
        return;
    irr::video::IVideoDriver* driver = device_->getVideoDriver();
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const OverlayTile& tile = layout_.tiles[i];
        driver->draw2DImage(tiles_[i],
                            irr::core::position2di(static_cast<irr::s32>(tile.x), static_cast<irr::s32>(tile.y)),
                            irr::core::rect<irr::s32>(0, 0, static_cast<irr::s32>(tile.width),
                                                      static_cast<irr::s32>(tile.height)),
                            nullptr, irr::video::SColor(0xFFFFFFFF), true);
    }
}

} // namespace vemo::robot_platforms::kairon::gui
