/*
 * Rebuilds a grid at another cell size by visiting the covered area in steps of the new resolution
 * and averaging the old cells found under each step. All four loops move on through advance, which
 * needs a positive step to continue.
 */
#include "host_api/controller/grid_map/detail/grid_resampler.h"

#include "host_api/controller/grid_map/detail/cell_rounding.h"

namespace vemo::kairon::pilot_deck::detail {
namespace {

// The next step of a float walk; false once the step no longer moves the value
// (far from the origin, or a tiny step), so a walk always ends.
bool advance(float& value, float step)
{
    const float next = value + step;
    if (!(next > value)) return false;
    value = next;
    return true;
}

int8_t averageUnder(const CellGridView<const int8_t>& from, float x, float y, const core::Vector2f& size)
{
    int64_t sum = 0;
    int64_t count = 0;
    // Samples at the old resolution from the new cell's corner: going from 0.05 m to 0.10 m reads
    // about four old cells, going from 0.10 m to 0.05 m reads one.
    for (float y2 = y; y2 < y + size.y();) {
        const int64_t row = truncateToCell((y2 - from.origin.y()) / from.resolution.y());
        for (float x2 = x; x2 < x + size.x();) {
            const int64_t column = truncateToCell((x2 - from.origin.x()) / from.resolution.x());
            if (from.holds(column, row)) {
                sum += from.at(column, row);
                ++count;
            }
            if (!advance(x2, from.resolution.x())) break;
        }
        if (!advance(y2, from.resolution.y())) break;
    }
    // Old cells 10, 10, 0 and -5 give 15 / 4 = 3. An average of 8-bit values fits 8 bits again, so
    // the cast loses nothing.
    return count == 0 ? 0 : static_cast<int8_t>(sum / count);
}

} // namespace

void resampleCells(const CellGridView<const int8_t>& from, const core::RectangleF& whole,
                   const CellGridView<int8_t>& to)
{
    for (float y = whole.y; y <= whole.y + whole.height;) {
        const int64_t row = truncateToCell((y - to.origin.y()) / to.resolution.y());
        for (float x = whole.x; x <= whole.x + whole.width;) {
            const int64_t column = truncateToCell((x - to.origin.x()) / to.resolution.x());
            if (to.holds(column, row)) to.at(column, row) = averageUnder(from, x, y, to.resolution);
            if (!advance(x, to.resolution.x())) break;
        }
        if (!advance(y, to.resolution.y())) break;
    }
}

} // namespace vemo::kairon::pilot_deck::detail
