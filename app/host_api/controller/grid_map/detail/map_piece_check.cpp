/*
 * Sorts a map piece into accepted, silently dropped or refused by running its tests in a fixed
 * order and returning the first fault found.
 */
#include "host_api/controller/grid_map/detail/map_piece_check.h"

#include "host_api/controller/grid_map/rectangle_helpers.h"

#include <cmath>

namespace vemo::kairon::pilot_deck::detail {
namespace {

// NaN fails both comparisons and is refused. A negative size such as -0.05 passes the near-zero
// test in checkPiece and is stopped here.
bool inRange(float resolution) { return minPieceResolution <= resolution && resolution <= maxPieceResolution; }

} // namespace

PieceFault checkPiece(const core::Vector2f& corner, const core::Vector2f& resolution, int64_t columns, int64_t rows,
                      int64_t cellsHeld)
{
    // Tested first, so an empty map without a resolution counts as Empty. A zero size that still
    // comes with cells goes on to BadSize.
    if (cellsHeld == 0 && (columns == 0 || rows == 0)) return PieceFault::Empty;
    if (std::fabs(resolution.x()) < rectangleEps || std::fabs(resolution.y()) < rectangleEps) {
        return PieceFault::NoResolution;
    }
    // Must precede the product below: -2 x -3 would match six held cells.
    if (columns <= 0 || rows <= 0) return PieceFault::BadSize;
    if (cellsHeld != columns * rows) return PieceFault::CellCountMismatch;
    if (!std::isfinite(corner.x()) || !std::isfinite(corner.y())) return PieceFault::BadPosition;
    if (!inRange(resolution.x()) || !inRange(resolution.y())) return PieceFault::BadResolution;
    return PieceFault::None;
}

bool isSilent(PieceFault fault) { return fault == PieceFault::Empty || fault == PieceFault::NoResolution; }

const char* describe(PieceFault fault)
{
    switch (fault) {
    case PieceFault::None: return "none";
    case PieceFault::Empty: return "no cells";
    case PieceFault::NoResolution: return "no resolution";
    case PieceFault::BadSize: return "size not positive";
    case PieceFault::CellCountMismatch: return "cell count differs from its size";
    case PieceFault::BadPosition: return "position not finite";
    case PieceFault::BadResolution: return "resolution outside 0.001 to 10 m";
    }
    return "unknown";
}

} // namespace vemo::kairon::pilot_deck::detail
