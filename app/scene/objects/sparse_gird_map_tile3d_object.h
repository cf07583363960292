// One tile panel of a sparse grid map: a bitmap panel with a 32 × 32-texel
// texture and the key of the tile it shows. GUI thread only.
#pragma once

#include "scene/objects/bitmap_pannel3d_object.h"
#include "scene/objects/tile_key.h"

namespace vemo::robot_platforms::kairon::gui::obj {

class SparseGirdMapTile3DObject : public BitmapPannel3DObject {
public:
    SparseGirdMapTile3DObject(Object3DManager* manager, float x, float y, float width, float height,
                              uint32_t bitmapWidth, uint32_t bitmapHeight, TileKey key, int renderPassSelector);
    ~SparseGirdMapTile3DObject() override;

    const TileKey& key() const { return key_; }

private:
    TileKey key_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
