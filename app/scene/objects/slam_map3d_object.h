// The robot's occupancy grid map on the ground: square tiles of 128 × 128
// cells, each a bitmap panel with one pixel per cell, made where map data
// arrives and rewritten only where the map changed. Unknown cells (value 0)
// are transparent, the others opaque grey. The map layer feeds it from the
// map store's buffer area, updated area, dimensions, cells and resolution.
// GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"
#include "scene/objects/tile_key.h"

#include "core/rectangle.h"
#include "core/vector2f.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace vemo::robot_platforms::kairon::gui::obj {

class BitmapPannel3DObject;

// What one map update hands over: the area the cell buffer covers, the part
// of it that changed (metres), the buffer's columns (also its row stride) and
// rows, and its signed cells, row 0 at the area's lowest y.
struct GridMapUpdate {
    core::RectangleF area;
    core::RectangleF updated;
    int columns = 0;
    int rows = 0;
    const int8_t* cells = nullptr;
    core::Vector2f resolution{0.05f, 0.05f};
};

class SLAMMap3DObject : public Object3DContainer {
public:
    SLAMMap3DObject(Object3DManager* manager, int renderPassSelector);
    ~SLAMMap3DObject() override;

    static boost::shared_ptr<SLAMMap3DObject> create(Object3DManager* manager, int renderPassSelector = 0);

    // The tile key of a map point for tiles of the given size (metres).
    static TileKey tileKeyOf(float x, float y, float tileWidth, float tileHeight);
    using ColourFunction = std::function<uint32_t(int8_t)>;
    static constexpr int greyMode = 0;
    static constexpr int flagMode = 1;
    static constexpr int functionMode = 2;

    // ARGB of a cell: grey opaque, unknown (grey 127) transparent.
    static uint32_t colourOf(int8_t cell);
    // ARGB of a cell's flag bits; 0 is transparent, the others alpha 100.
    static uint32_t flagColourOf(int8_t cell);
    // By mode; an unknown mode is grey, an empty function transparent.
    static uint32_t cellColour(int mode, const ColourFunction& function, int8_t cell);

    // Both apply to the cells the next updates write.
    void setColourMode(int mode);
    void setColourFunction(ColourFunction function);

    void clear();
    // A resolution change drops every tile and redraws the whole area.
    void updateMap(const GridMapUpdate& update);

    float tileWidth() const { return tileWidth_; }
    float tileHeight() const { return tileHeight_; }
    // Null when the tile has not been made.
    BitmapPannel3DObject* tile(const TileKey& key) const;
    size_t tileCount() const { return tiles_.size(); }

private:
    void updateRegion(const GridMapUpdate& update, const core::RectangleF& region);
    BitmapPannel3DObject* makeTile(const TileKey& key);
    void fillTile(BitmapPannel3DObject& tile, const GridMapUpdate& update, const core::RectangleF& region);
    void recomputeBox();
    void rebuildPalette();

    core::Vector2f resolution_{0.05f, 0.05f};
    float tileWidth_ = 6.4f;
    float tileHeight_ = 6.4f;
    std::unordered_map<TileKey, boost::shared_ptr<BitmapPannel3DObject>, TileKeyHash> tiles_;
    int renderPassSelector_;
    int mode_ = greyMode;
    ColourFunction function_;
    // ARGB by cell value + 128.
    std::array<uint32_t, 256> palette_{};
};

} // namespace vemo::robot_platforms::kairon::gui::obj
