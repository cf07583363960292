/*
 * Splits a rectangle into tiles row by row, starting at its lower corner, so a large map can be
 * fetched in pieces. It keeps no state, and an empty result also stands for an area it refuses.
 */
#include "controller/map_sync_tiles.h"

#include <algorithm>
#include <cmath>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

constexpr double epsilon = 1.1920929e-7;
constexpr float minimumBlock = 16.0f;

} // namespace

std::vector<core::RectangleF> mapSyncTiles(const core::RectangleF& area, float blockSize)
{
    std::vector<core::RectangleF> tiles;
    const double block = std::max(blockSize, minimumBlock);
    const double left = area.x, top = area.y, right = left + area.width, bottom = top + area.height;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return tiles;
    // An area of 250 by 100 with block 100 needs 3 columns and 1 row. The count is checked before
    // the loops, so a huge area costs no work.
    const double columns = std::ceil((right - left) / block), rows = std::ceil((bottom - top) / block);
    if (columns * rows > static_cast<double>(maxMapSyncTiles))
        return tiles;
    // Counted in doubles from the corner, so no float drift adds an empty edge tile.
    for (double y = top; y < bottom + epsilon; y += block) {
        const double height = std::min(block, bottom - y);
        for (double x = left; x < right + epsilon; x += block) {
            const double width = std::min(block, right - x);
            // A step landing exactly on the far edge leaves a width or height of zero, which is
            // dropped here.
            if (width > epsilon && height > epsilon)
                tiles.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                   static_cast<float>(height));
        }
    }
    return tiles;
}

} // namespace vemo::robot_platforms::kairon::ctrl
