#include "features/location_provider/operational_map_filter.h"

#include "algorithm/grid_cell_helper/cell_grid.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/detail/covered_runs.h"
#include "features/location_provider/detail/window_filter.h"

#include <algorithm>
#include <cmath>

namespace vemo::features::location_provider {

using algorithm::GridCellHelper::CellGrid;
using algorithm::GridCellHelper::CellRun;

namespace {

constexpr uint8_t purged = 127;

bool fitsGrid(const Map& map)
{
    const Eigen::Vector2i& dimension = map.getMapDimension();
    const float resolution = map.getMapResolution().x();
    return dimension.x() >= 0 && dimension.y() >= 0 &&
           static_cast<int64_t>(dimension.x()) * dimension.y() == static_cast<int64_t>(map.getMapData().size()) &&
           resolution > 0 && std::isfinite(resolution) && map.getMapPosition().allFinite();
}

// The new value of every band cell, in band order: the purge runs are walked
// alongside, both being sorted by row and column.
std::vector<uint8_t> bandValues(const std::vector<CellRun>& band, const std::vector<CellRun>& purge,
                                detail::WindowFilter& filter)
{
    std::vector<uint8_t> values;
    std::size_t count = 0;
    for (const CellRun& run : band)
        count += static_cast<std::size_t>(run.endColumn - run.beginColumn);
    values.reserve(count);
    auto next = purge.begin();
    for (const CellRun& run : band) {
        for (int32_t column = run.beginColumn; column < run.endColumn; ++column) {
            while (next != purge.end() &&
                   (next->row < run.row || (next->row == run.row && next->endColumn <= column)))
                ++next;
            const bool inPurge = next != purge.end() && next->row == run.row && next->beginColumn <= column;
            values.push_back(inPurge ? purged : filter.at(run.row, column));
        }
    }
    return values;
}

} // namespace

bool applyOperationalMapFilter(const std::vector<core::Line>& lines, const Map& map, int32_t windowSize,
                               float expandRadius, float forcePurgeRadius, int32_t mode)
{
    if (lines.empty())
        return true;
    BitmapMap bitmap(map);
    if (bitmap.isNull() || !fitsGrid(map))
        return false;
    const core::Vector2f origin = map.getMapPosition();
    const Eigen::Vector2i dimension = map.getMapDimension();
    const float resolution = map.getMapResolution().x();
    const CellGrid grid(resolution, origin.x(), origin.y(), dimension.x(), dimension.y());

    // Band membership is the union of the capsules, and a band cell is purged
    // when any purge capsule holds it, whichever track's band it lies in.
    const std::vector<CellRun> band = detail::coveredRuns(lines, expandRadius, grid);
    const std::vector<CellRun> purge =
        forcePurgeRadius > 0 ? detail::coveredRuns(lines, forcePurgeRadius, grid) : std::vector<CellRun>();

    std::vector<uint8_t>& cells = map.getMapData();
    // Every value is computed from the cells as they were before any is written.
    std::vector<uint8_t> values;
    {
        detail::WindowFilter filter(detail::WindowFilter::modeOf(mode), cells, dimension.x(), dimension.y(),
                                    windowSize);
        values = bandValues(band, purge, filter);
    }
    const uint8_t* value = values.data();
    for (const CellRun& run : band) {
        uint8_t* line = cells.data() + static_cast<std::size_t>(run.row) * dimension.x();
        std::copy(value, value + (run.endColumn - run.beginColumn), line + run.beginColumn);
        value += run.endColumn - run.beginColumn;
    }
    // The grid is set again as the cells' setter would, cells in place.
    bitmap.setMapGrid(origin, dimension, resolution);
    bitmap.setMapTimestamp(0);
    return true;
}

} // namespace vemo::features::location_provider
