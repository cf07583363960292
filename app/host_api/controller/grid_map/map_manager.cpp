/*
 * Keeps one grid of signed cells placed in the world and merges map pieces into it. A piece is
 * checked by acceptPiece, growToCover makes room for it, mergeBlock writes its cells, and then the
 * whole and updated areas take it in. bufferArea_, resolution_, stride_ and rows_ together
 * describe cells_, and lookup_ repeats them for getCellAt, so a change to them has to be followed
 * by updateCellLookup. Reads that fall outside the buffer give 0.
 */
#include "host_api/controller/grid_map/map_manager.h"

#include "host_api/controller/grid_map/detail/cell_block_copy.h"
#include "host_api/controller/grid_map/detail/cell_rounding.h"
#include "host_api/controller/grid_map/detail/grid_growth.h"
#include "host_api/controller/grid_map/detail/grid_resampler.h"
#include "host_api/controller/grid_map/detail/map_piece_check.h"
#include "host_api/controller/grid_map/rectangle_helpers.h"
#include "system/util/logger.h"

#include <cmath>
#include <limits>

namespace vemo::robot_platforms::kairon::data {
namespace {

namespace grid = vemo::kairon::pilot_deck;
namespace grid_detail = vemo::kairon::pilot_deck::detail;
using features::location_provider::BitmapMap;
using features::location_provider::Map;

const system::util::Logger& logger()
{
    static const system::util::Logger instance("vemo.robot_platforms.kairon.data.MapManager");
    return instance;
}

bool sameResolution(const core::Vector2f& a, const core::Vector2f& b)
{
    return std::fabs(a.x() - b.x()) < grid::rectangleEps && std::fabs(a.y() - b.y()) < grid::rectangleEps;
}

// Clamps instead of wrapping: a position far away saturates near 4e18 in truncateToCell, which
// does not fit 32 bits.
int32_t toIndex32(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// False, after a warning, for a piece that is not merged.
bool acceptPiece(const core::Vector2f& corner, const core::Vector2f& resolution, int64_t columns, int64_t rows,
                 int64_t cellsHeld)
{
    const grid_detail::PieceFault fault = grid_detail::checkPiece(corner, resolution, columns, rows, cellsHeld);
    if (fault == grid_detail::PieceFault::None) return true;
    if (!grid_detail::isSilent(fault)) {
        logger().warn("Map piece dropped, %s: %lld x %lld cells (%lld held) at (%g, %g), resolution (%g, %g)",
                      grid_detail::describe(fault), static_cast<long long>(columns), static_cast<long long>(rows),
                      static_cast<long long>(cellsHeld), corner.x(), corner.y(), resolution.x(), resolution.y());
    }
    return false;
}

} // namespace

// The resolution has to be set before clear() runs, because clear() keeps it and copies it into
// the lookup.
MapManager::MapManager() : resolution_(0.05f, 0.05f)
{
    clear();
}

void MapManager::clear()
{
    // The temporary takes over the old cells and frees them at the end of the statement, so an
    // emptied store does not hold on to a large buffer.
    Cells().swap(cells_);
    bufferArea_ = core::RectangleF();
    wholeArea_ = core::RectangleF();
    updatedArea_ = core::RectangleF();
    stride_ = 0;
    rows_ = 0;
    updateCellLookup();
    updated_ = true;
    geometryChanged_ = true;
}

void MapManager::mergeCells(float x, float y, float resolution, int32_t width, int32_t height, const int8_t* cells)
{
    const core::Vector2f corner(x, y);
    const core::Vector2f cellSize(resolution, resolution);
    // Widened before multiplying, so the product cannot overflow 32 bits. A null pointer counts as
    // 0 cells held, so a 10 x 10 piece without cells is refused as a count mismatch.
    const int64_t held = cells == nullptr ? 0 : static_cast<int64_t>(width) * height;
    if (!acceptPiece(corner, cellSize, width, height, held)) return;
    mergeBlock(core::RectangleF(x, y, static_cast<float>(width) * resolution, static_cast<float>(height) * resolution),
               cellSize, cells, width, height);
}

void MapManager::mergeMap(Map map)
{
    if (map.isNull()) return;
    const core::RectangleF& area = map.getMapArea();
    const core::Vector2f resolution = map.getMapResolution();
    const Eigen::Vector2i dimension = map.getMapDimension();
    const std::vector<uint8_t>& data = map.getMapData();
    const core::Vector2f corner(area.x, area.y);
    if (!acceptPiece(corner, resolution, dimension.x(), dimension.y(), static_cast<int64_t>(data.size()))) return;
    // The cells decide how far the piece reaches, whatever its area says.
    const core::RectangleF extent(area.x, area.y, static_cast<float>(dimension.x()) * resolution.x(),
                                  static_cast<float>(dimension.y()) * resolution.y());
    // The same bytes are read as signed values: 240 becomes -16.
    mergeBlock(extent, resolution, reinterpret_cast<const int8_t*>(data.data()), dimension.x(), dimension.y());
}

void MapManager::mergeBlock(const core::RectangleF& area, const core::Vector2f& resolution, const int8_t* cells,
                            int32_t width, int32_t height)
{
    // The first piece of an empty store sets every cell of its new buffer at once.
    const bool firstPiece = cells_.empty();
    // Growing can replace the buffer and its origin, so the position and the views below must be
    // worked out afterwards. A refused piece leaves cells, areas and flags as they were.
    if (!growToCover(area, resolution)) return;
    // Float division can land just under a whole number, 31.999 instead of 32, and plain
    // truncation would then shift the piece by one cell.
    const int64_t column = grid_detail::roundToNearest((area.x - bufferArea_.x) / resolution_.x());
    const int64_t row = grid_detail::roundToNearest((area.y - bufferArea_.y) / resolution_.y());
    const grid_detail::CellGridView<const int8_t> piece{cells, width, height};
    const grid_detail::CellGridView<int8_t> buffer{cells_.data(), stride_, static_cast<int64_t>(rows_)};
    if (firstPiece)
        grid_detail::fillCellBuffer(piece, buffer, column, row);
    else
        grid_detail::copyCellBlock(piece, 0, 0, buffer, column, row, width, height);
    // The areas are extended only now, because carryInto, called during growth, reads wholeArea_
    // as the extent of the old content.
    grid::unite(wholeArea_, area);
    grid::unite(updatedArea_, area);
    updated_ = true;
}

bool MapManager::growToCover(const core::RectangleF& area, const core::Vector2f& resolution)
{
    if (!grid_detail::needsGrowth(bufferArea_, resolution_, area, resolution)) return true;
    const std::optional<grid_detail::GridLayout> layout =
        grid_detail::plannedGrowth(bufferArea_, cells_.empty(), area, resolution);
    if (!layout) {
        logger().warn("Map piece dropped: covering (%g, %g, %g, %g) at resolution (%g, %g) would grow the grid "
                      "past %lld cells",
                      area.x, area.y, area.width, area.height, resolution.x(), resolution.y(),
                      static_cast<long long>(grid_detail::maxGridCells));
        return false;
    }
    const auto count = static_cast<size_t>(layout->cellCount());
    // The first piece's fillCellBuffer sets every cell, so no starting value is asked for. Later
    // buffers start at 0, since carryInto and the merge write only part of them.
    Cells cells = cells_.empty() ? Cells(count) : Cells(count, 0);
    // Must run before the fields below change: carryInto still reads the old buffer through
    // cells_, bufferArea_, stride_, rows_ and resolution_.
    if (!cells_.empty()) carryInto(*layout, cells);
    cells_.swap(cells);
    bufferArea_ = layout->area();
    stride_ = layout->stride;
    rows_ = static_cast<uint32_t>(layout->rows);
    resolution_ = layout->resolution;
    updateCellLookup();
    return true;
}

void MapManager::carryInto(const grid_detail::GridLayout& layout, Cells& cells) const
{
    const grid_detail::CellGridView<const int8_t> from{cells_.data(), stride_, static_cast<int64_t>(rows_),
                                                      core::Vector2f(bufferArea_.x, bufferArea_.y), resolution_};
    const grid_detail::CellGridView<int8_t> to{cells.data(), layout.stride, layout.rows, layout.origin,
                                               layout.resolution};
    // A new cell size breaks the one-to-one match between cells, so the content is averaged over;
    // otherwise it is copied unchanged.
    if (!sameResolution(resolution_, layout.resolution)) {
        grid_detail::resampleCells(from, wholeArea_, to);
        return;
    }
    // Row and column rounded apart: as one float sum, a large grid's offset
    // loses whole cells.
    const auto cellOf = [](float length, float resolution) {
        return grid_detail::roundToNearest(length / resolution);
    };
    // Only the merged area is carried, as the rest of the new buffer is already 0. If that area
    // starts at 2.0 m, the old origin is 1.2 m, the new one -0.8 m and a cell 0.05 m, old column
    // 16 goes to new column 56.
    grid_detail::copyCellBlock(from, cellOf(wholeArea_.x - from.origin.x(), from.resolution.x()),
                               cellOf(wholeArea_.y - from.origin.y(), from.resolution.y()), to,
                               cellOf(wholeArea_.x - to.origin.x(), to.resolution.x()),
                               cellOf(wholeArea_.y - to.origin.y(), to.resolution.y()),
                               cellOf(wholeArea_.width, from.resolution.x()),
                               cellOf(wholeArea_.height, from.resolution.y()));
}

BitmapMap MapManager::getBitmap(const core::RectangleF& area) const
{
    core::RectangleF cut = area;
    grid::intersect(cut, wholeArea_);
    // Size and start are each rounded to whole cells, while the bitmap keeps the cut's exact
    // corner. At 0.05 m with the buffer at -0.8 m, a cut at 0.02 m is 16.4 cells in and starts at
    // column 16.
    return cutOut(cut, grid_detail::roundDownToNearest(cut.width / resolution_.x()),
                  grid_detail::roundDownToNearest(cut.height / resolution_.y()),
                  grid_detail::roundDownToNearest((cut.x - bufferArea_.x) / resolution_.x()),
                  grid_detail::roundDownToNearest((cut.y - bufferArea_.y) / resolution_.y()));
}

BitmapMap MapManager::getWholeBitmap() const
{
    const core::RectangleF& cut = wholeArea_;
    return cutOut(cut, grid_detail::roundToNearest(cut.width / resolution_.x()),
                  grid_detail::roundToNearest(cut.height / resolution_.y()),
                  grid_detail::roundToNearest((cut.x - bufferArea_.x) / resolution_.x()),
                  grid_detail::roundToNearest((cut.y - bufferArea_.y) / resolution_.y()));
}

BitmapMap MapManager::cutOut(const core::RectangleF& cut, int64_t columns, int64_t rows, int64_t firstColumn,
                             int64_t firstRow) const
{
    // If one side has no cells, both become 0, so the bitmap reports 0 x 0 and not, say, 0 x 40.
    if (columns <= 0 || rows <= 0) {
        columns = 0;
        rows = 0;
    }
    std::vector<uint8_t> cells;
    // Appends exactly columns * rows values even where the block leaves the buffer, so the data
    // matches the dimension set below.
    grid_detail::appendCellBlock({cells_.data(), stride_, static_cast<int64_t>(rows_)}, firstColumn, firstRow,
                                 columns, rows, cells);
    BitmapMap bitmap;
    bitmap.setMapData(core::Vector2f(cut.x, cut.y),
                      Eigen::Vector2i(static_cast<int>(columns), static_cast<int>(rows)), resolution_.x(), {}, 0);
    // Swapping hands over the finished vector without copying its cells.
    bitmap.getMapData().swap(cells);
    return bitmap;
}

void MapManager::updateCellLookup()
{
    // Exact floats: the stride is a multiple of 16 and neither passes 2^28.
    const bool held = stride_ > 0;
    lookup_ = {bufferArea_.x,
               bufferArea_.y,
               resolution_.x(),
               resolution_.y(),
               held ? static_cast<float>(stride_) : -1.0f,
               held ? static_cast<float>(rows_) : -1.0f,
               static_cast<size_t>(stride_)};
}

int8_t MapManager::getCellAt(float x, float y) const
{
    // Through one reference: the sanitizer build checks the type at every member access.
    const CellLookup& lookup = lookup_;
    const float column = (x - lookup.originX) / lookup.cellWidth;
    const float row = (y - lookup.originY) / lookup.cellHeight;
    // Truncated toward zero, (-1, 0) is still cell 0; NaN fails every test.
    if (!(column > -1.0f && column < lookup.columns && row > -1.0f && row < lookup.rows)) return 0;
    // Through 32 bits: one instruction from a float, where size_t takes several.
    return cells_[static_cast<uint32_t>(row) * lookup.stride + static_cast<uint32_t>(column)];
}

int8_t MapManager::getCell(int32_t column, int32_t row) const
{
    if (column < 0 || column >= stride_ || row < 0 || static_cast<uint32_t>(row) >= rows_) return 0;
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(stride_) + static_cast<size_t>(column)];
}

// Clears the updated area together with both flags, whereas resetUpdatedArea leaves the flags
// alone.
void MapManager::resetChanges()
{
    updatedArea_ = core::RectangleF();
    updated_ = false;
    geometryChanged_ = false;
}

Map MapManager::getMap(const core::RectangleF& area) const
{
    return getBitmap(area);
}

Map MapManager::getWholeMap() const
{
    // Goes through getBitmap and so rounds with roundDownToNearest, unlike getWholeBitmap. The two
    // differ only for values below -0.5: -0.7 becomes -1 here and 0 there.
    return getMap(wholeArea_);
}

void MapManager::copyFrom(const MapManager& other)
{
    if (&other != this) *this = other;
}

core::RectangleF MapManager::takeUpdatedArea()
{
    // Copied before the reset, which sets the size of updatedArea_ to 0. The updated and geometry
    // flags stay set until resetChanges.
    const core::RectangleF area = updatedArea_;
    resetUpdatedArea();
    return area;
}

void MapManager::resetUpdatedArea()
{
    updatedArea_.width = 0;
    updatedArea_.height = 0;
}

// Floors without a bounds check, so the result can lie outside the buffer. A point half a cell
// left of the origin gives -1, although getCellAt still reads column 0 there.
int32_t MapManager::toColumn(float x) const
{
    return toIndex32(grid_detail::floorToCell((x - bufferArea_.x) / resolution_.x()));
}

int32_t MapManager::toRow(float y) const
{
    return toIndex32(grid_detail::floorToCell((y - bufferArea_.y) / resolution_.y()));
}

void MapManager::moveBufferOriginTo(float x, float y)
{
    // Everything shifts by the same distance: with the buffer at -0.8 m and the whole area at 0,
    // moving the buffer to 10 m puts the whole area at 10.8 m.
    translate(x - bufferArea_.x, y - bufferArea_.y);
}

void MapManager::moveWholeAreaOriginTo(float x, float y)
{
    translate(x - wholeArea_.x, y - wholeArea_.y);
}

// Moves the grid in the world without touching a cell, so column and row indices keep their values
// while world points now hit other cells.
void MapManager::translate(float dx, float dy)
{
    bufferArea_.x += dx;
    bufferArea_.y += dy;
    updateCellLookup();
    wholeArea_.x += dx;
    wholeArea_.y += dy;
    // Every merged cell has a new place, so the whole area counts as updated, not just the part
    // merged last.
    updatedArea_ = wholeArea_;
    updated_ = true;
    geometryChanged_ = true;
}

} // namespace vemo::robot_platforms::kairon::data
