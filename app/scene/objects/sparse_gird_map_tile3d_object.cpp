/*
 * A bitmap panel that also remembers its tile key, by which the owning map tells whether the tile
 * still exists.
 */
#include "scene/objects/sparse_gird_map_tile3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

// The format is fixed to 32 bits because the map writes the locked texture as uint32_t texels.
SparseGirdMapTile3DObject::SparseGirdMapTile3DObject(Object3DManager* manager, float x, float y, float width,
                                                     float height, uint32_t bitmapWidth, uint32_t bitmapHeight,
                                                     TileKey key, int renderPassSelector)
    : BitmapPannel3DObject(manager, x, y, width, height, bitmapWidth, bitmapHeight, format32Bit,
                           renderPassSelector),
      key_(key)
{
}

SparseGirdMapTile3DObject::~SparseGirdMapTile3DObject() = default;

} // namespace vemo::robot_platforms::kairon::gui::obj
