/*
 * Splits an overlay into a grid of tiles by rounding the tile counts up and giving the last column
 * and row what is left. An overlay with no width or height, or a maximum height of 0 beside a
 * non-zero width, yields no tiles.
 */
#include "scene/overlay_tile_layout.h"

namespace vemo::robot_platforms::kairon::gui {
namespace {

// An exact multiple must give a full step, not 0: 4096 by 2048 gives 2048, and 3000 gives 952.
// step must not be 0.
unsigned lastPart(unsigned length, unsigned step)
{
    return length % step ? length % step : step;
}

} // namespace

OverlayTileLayout layoutOverlayTiles(unsigned width, unsigned height, irr::core::dimension2du maxTexture)
{
    if (maxTexture.Width == 0)
        maxTexture = irr::core::dimension2du(0x100000, 0x100000);
    OverlayTileLayout layout;
    layout.across = (width + maxTexture.Width - 1) / maxTexture.Width;
    layout.down = maxTexture.Height ? (height + maxTexture.Height - 1) / maxTexture.Height : 0;
    if (layout.across == 0 || layout.down == 0)
        return layout;
    unsigned index = 0;
    for (unsigned j = 0; j < layout.down; ++j) {
        const unsigned tileHeight = j + 1 == layout.down ? lastPart(height, maxTexture.Height) : maxTexture.Height;
        for (unsigned k = 0; k < layout.across; ++k) {
            const unsigned tileWidth = k + 1 == layout.across ? lastPart(width, maxTexture.Width) : maxTexture.Width;
            layout.tiles.push_back({index++, k * maxTexture.Width, j * maxTexture.Height, tileWidth, tileHeight});
        }
    }
    return layout;
}

} // namespace vemo::robot_platforms::kairon::gui
