// How a window-sized overlay is cut into textures no larger than the driver
// allows: row by row, the last column and row taking the remainders. Example:
// 3000 × 1000 at a maximum of 2048 gives 2048 × 1000 at x 0 and 952 × 1000 at
// x 2048. Any thread.
#pragma once

#include <irrlicht/dimension2d.h>

#include <vector>

namespace vemo::robot_platforms::kairon::gui {

struct OverlayTile {
    unsigned index;
    unsigned x, y;  // in the overlay image
    unsigned width, height;
};

struct OverlayTileLayout {
    unsigned across = 0;
    unsigned down = 0;
    std::vector<OverlayTile> tiles;
};

// A maximum width of 0 (a driver that does not say) counts as 1048576 square.
OverlayTileLayout layoutOverlayTiles(unsigned width, unsigned height, irr::core::dimension2du maxTexture);

} // namespace vemo::robot_platforms::kairon::gui
