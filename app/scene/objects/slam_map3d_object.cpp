/*
 * Draws grid map updates into a sparse set of bitmap tiles. An update is turned into a range of
 * tile keys, tiles not there yet are made, and the cells overlapping each tile are copied in
 * through a 256-entry palette. The palette is rebuilt whenever the colour mode or function
 * changes, so the pixel loop only does lookups. Tiles are held both in the key map and as children
 * of the container, and the two must stay in step.
 */
#include "scene/objects/slam_map3d_object.h"

#include "scene/objects/bitmap_pannel3d_object.h"
#include "scene/objects/container_scene_node.h"
#include "scene/objects/grid_map_tile_fill.h"

#include "controller/grid_map/cell_value_tables.h"

#include <boost/make_shared.hpp>

#include <array>
#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

// Resolutions that differ by less than this on both axes count as the same.
constexpr float slamEpsilon = 1.1920929e-7f;

// ARGB by cell value + 128, read per pixel by the fill.
const std::array<uint32_t, 256>& cellColours()
{
    // Built once on first use and then shared by all maps.
    static const std::array<uint32_t, 256> colours = [] {
        std::array<uint32_t, 256> table{};
        const auto& grey = ::vemo::kairon::pilot_deck::CellValueTables::instance();
        for (int v = -128; v <= 127; ++v) {
            const uint32_t g = grey.greyLevel(static_cast<int8_t>(v));
            // Only the alpha changes: level 127 becomes 0x007F7F7F, level 200 becomes 0xFFC8C8C8.
            const uint32_t alpha = g == 127 ? 0 : 0xFF;
            table[static_cast<size_t>(v + 128)] = alpha << 24 | g << 16 | g << 8 | g;
        }
        return table;
    }();
    return colours;
}

} // namespace

SLAMMap3DObject::SLAMMap3DObject(Object3DManager* manager, int renderPassSelector)
    : Object3DContainer(manager), renderPassSelector_(renderPassSelector), palette_(cellColours())
{
}

SLAMMap3DObject::~SLAMMap3DObject() = default;

boost::shared_ptr<SLAMMap3DObject> SLAMMap3DObject::create(Object3DManager* manager, int renderPassSelector)
{
    return boost::make_shared<SLAMMap3DObject>(manager, renderPassSelector);
}

TileKey SLAMMap3DObject::tileKeyOf(float x, float y, float tileWidth, float tileHeight)
{
    // Tiles are centred on multiples of their size, hence the 0.5: at 6.4 m, tile 0 spans -3.2 to
    // 3.2. floor, unlike a plain cast, also rounds down below zero, so -3.3 gives -1.
    return {static_cast<int32_t>(std::floor(x / tileWidth + 0.5f)),
            static_cast<int32_t>(std::floor(y / tileHeight + 0.5f))};
}

uint32_t SLAMMap3DObject::colourOf(int8_t cell)
{
    return cellColours()[static_cast<size_t>(cell + 128)];
}

uint32_t SLAMMap3DObject::flagColourOf(int8_t cell)
{
    const auto bits = static_cast<uint8_t>(cell);
    constexpr uint32_t alpha = 100u << 24;
    // The order of the tests decides when several bits are set: 0x06 must come before 0x02 alone,
    // and 0x12 ends at 0x0000FF because 0x02 is tested before 0x10.
    if ((bits & 0x06) == 0x06) return alpha | 0xFF0000;
    if (bits & 0x02) return alpha | 0x0000FF;
    if (bits & 0x10) return alpha | 0x00FF00;
    if (bits == 0) return 0;
    if (bits & 0x08) return alpha | 0x101010;
    return alpha | 0x990099;
}

uint32_t SLAMMap3DObject::cellColour(int mode, const ColourFunction& function, int8_t cell)
{
    switch (mode) {
    case flagMode:
        return flagColourOf(cell);
    case functionMode:
        return function ? function(cell) : 0;
    default:
        return colourOf(cell);
    }
}

void SLAMMap3DObject::setColourMode(int mode)
{
    mode_ = mode;
    rebuildPalette();
}

void SLAMMap3DObject::setColourFunction(ColourFunction function)
{
    function_ = std::move(function);
    rebuildPalette();
}

void SLAMMap3DObject::rebuildPalette()
{
    // The function runs here once per cell value, not per pixel; if its results change later, it
    // has to be set again to take effect.
    for (int v = -128; v <= 127; ++v)
        palette_[static_cast<size_t>(v + 128)] = cellColour(mode_, function_, static_cast<int8_t>(v));
}

void SLAMMap3DObject::recomputeBox()
{
    // The cast relies on the container base having made a ContainerSceneNode.
    static_cast<ContainerSceneNode*>(sceneNode())->recomputeBoundingBox();
}

void SLAMMap3DObject::clear()
{
    // Both holders are emptied together; otherwise tile() would return panels that are no longer
    // in the scene.
    tiles_.clear();
    removeAllChildren();
    recomputeBox();
}

BitmapPannel3DObject* SLAMMap3DObject::tile(const TileKey& key) const
{
    const auto found = tiles_.find(key);
    return found == tiles_.end() ? nullptr : found->second.get();
}

void SLAMMap3DObject::updateMap(const GridMapUpdate& update)
{
    // The members start at 0.05 with 6.4 m tiles, so a first update at 0.05 takes this path and
    // draws only its updated part.
    if (std::fabs(update.resolution.x() - resolution_.x()) < slamEpsilon &&
        std::fabs(update.resolution.y() - resolution_.y()) < slamEpsilon) {
        updateRegion(update, update.updated);
        return;
    }
    // Must precede the new tile sizes: existing panels were placed with the old ones, and their
    // keys would then mean other places.
    clear();
    resolution_ = update.resolution;
    tileWidth_ = gridMapTilePixels * resolution_.x();
    tileHeight_ = gridMapTilePixels * resolution_.y();
    updateRegion(update, update.area);
}

void SLAMMap3DObject::updateRegion(const GridMapUpdate& update, const core::RectangleF& region)
{
    // Both end tiles are included: at 6.4 m, a region from x = 3 to 3.5 touches tiles 0 and 1.
    const TileKey first = tileKeyOf(region.x, region.y, tileWidth_, tileHeight_);
    const TileKey last = tileKeyOf(region.x + region.width, region.y + region.height, tileWidth_, tileHeight_);
    for (int32_t iy = first.tileY; iy <= last.tileY; ++iy) {
        for (int32_t ix = first.tileX; ix <= last.tileX; ++ix) {
            BitmapPannel3DObject* panel = tile({ix, iy});
            if (!panel)
                panel = makeTile({ix, iy});
            fillTile(*panel, update, region);
        }
    }
}

BitmapPannel3DObject* SLAMMap3DObject::makeTile(const TileKey& key)
{
    // The lower corner is half a tile below the centre, matching tileKeyOf: key 1 starts at 6.4 -
    // 3.2 = 3.2.
    const auto panel = boost::make_shared<BitmapPannel3DObject>(
        manager(), key.tileX * tileWidth_ - tileWidth_ / 2, key.tileY * tileHeight_ - tileHeight_ / 2, tileWidth_,
        tileHeight_, gridMapTilePixels, gridMapTilePixels, BitmapPannel3DObject::format32Bit, renderPassSelector_);
    addChild(panel);
    tiles_.emplace(key, panel);
    recomputeBox();
    // The raw pointer stays valid because the key map still holds a reference to the panel.
    return panel.get();
}

void SLAMMap3DObject::fillTile(BitmapPannel3DObject& tile, const GridMapUpdate& update,
                               const core::RectangleF& region)
{
    const core::RectangleF rectangle(tile.rectangleX(), tile.rectangleY(), tile.rectangleWidth(),
                                     tile.rectangleHeight());
    const GridMapTileFill fill = gridMapTileFill(rectangle, update.area, region, update.columns, update.rows);
    // With no overlap or no cells the tile keeps its pixels; returning before the lock means there
    // is nothing to unlock.
    if (fill.columns == 0 || fill.rows == 0 || !update.cells)
        return;
    // Tiles are always made with 32-bit textures; other formats are not written.
    if (tile.pixelFormat() != BitmapPannel3DObject::format32Bit)
        return;
    auto* texels = static_cast<uint32_t*>(tile.lockTexture());
    if (!texels)
        return;
    const std::array<uint32_t, 256>& colours = palette_;
    for (int r = 0; r < fill.rows; ++r) {
        // The source advances by the buffer's columns, the target by the tile's width. With 300
        // columns, source row 2 and column 10 start at cell 610; tile row 5 and column 3 start at
        // texel 643.
        const int8_t* source =
            update.cells + static_cast<size_t>(fill.sourceRow + r) * update.columns + fill.sourceColumn;
        uint32_t* target = texels + static_cast<size_t>(fill.row + r) * gridMapTilePixels + fill.column;
        // The cell is widened to int before the addition, so -128 reads entry 0 and 127 reads
        // entry 255.
        for (int c = 0; c < fill.columns; ++c)
            target[c] = colours[static_cast<size_t>(source[c] + 128)];
    }
    tile.unlockTexture();
}

} // namespace vemo::robot_platforms::kairon::gui::obj
