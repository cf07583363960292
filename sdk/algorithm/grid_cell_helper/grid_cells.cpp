/*
 * Turns points, boxes, shapes and line segments into grid cells, mostly as runs of columns per
 * row. For shapes, the bounding box is cut to the grid by getCellRange, and CellWalk then goes
 * through those rows, using row spans to save exact tests and a RunBuilder to write the runs.
 * Segments are followed row by row without regard to the grid's size, so their runs may lie
 * outside it until clipRuns trims them. Every function that fills a run vector clears it first.
 */
#include "algorithm/grid_cell_helper/grid_cells.h"

#include "algorithm/grid_cell_helper/detail/row_spans.h"
#include "algorithm/grid_cell_helper/detail/run_builder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vemo::algorithm::GridCellHelper {

using vemo::core::Vector2f;

namespace {

// Floor to int, saturating; NaN counts as far left.
int32_t toIndex(double value) {
    const double floored = std::floor(value);
    // Range checks come before the cast, because casting a double that does not fit an int is
    // undefined. The negated form sends NaN here too.
    if (!(floored >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (floored >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(floored);
}

int32_t clampIndex(double value, int32_t lo, int32_t hi) {
    // NaN gives lo. The final cast truncates, so callers pass values already rounded by floor or
    // ceil.
    if (!(value >= lo)) return lo;
    if (!(value <= hi)) return hi;
    return static_cast<int32_t>(value);
}

int32_t saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

float cellCenterX(const CellGrid& grid, int32_t column) {
    return static_cast<float>(column) * grid.resolution + grid.originX + grid.halfResolution;
}

// Float error of a containment test near points of this size, with room to spare.
double testMargin(const AABB2D& box, const CellGrid& grid) {
    const double scale = std::max<double>({std::fabs(box.getMinX()), std::fabs(box.getMaxX()), std::fabs(box.getMinY()),
                                   std::fabs(box.getMaxY()), std::fabs(grid.originX), std::fabs(grid.endX),
                                   std::fabs(grid.originY), std::fabs(grid.endY), double(grid.resolution)});
    return 64.0 * FLT_EPSILON * scale;
}

// Walks the rows of a cell range, testing either cell centres (contains) or
// cell boxes (intersects).
class CellWalk {
public:
    enum class Test { centres, boxes };

    // The shape, grid and range are held by reference, so they must outlive the walk. An infinite
    // margin turns the fast path off, and each cell in range is then tested.
    CellWalk(Test kind, const I2DBoundingArea& shape, const CellGrid& grid, const CellRange& range,
             std::vector<CellRun>& runs)
        : kind_(kind), shape_(shape), grid_(grid), range_(range), builder_(runs),
          margin_(testMargin(shape.getBoundingBox(), grid)),
          shapeKind_(detail::shapeKind(shape)),
          fast_(shapeKind_ != detail::ShapeKind::other && std::isfinite(margin_)),
          offset_(kind == Test::centres ? grid.halfResolution : 0.0f) {}

    void run() {
        for (int32_t row = range_.y0; row <= range_.y1; ++row) {
            builder_.startRow(row);
            minY_ = static_cast<float>(row) * grid_.resolution + grid_.originY;
            // Both paths feed the builder the columns from left to right, as its merging needs.
            if (fast_) {
                walkKnownRow(minY_ + grid_.halfResolution);
            } else {
                test(range_.x0, range_.x1);
            }
            builder_.endRow();
        }
    }

private:
    // Columns outside the grown spans cannot be covered and those inside the
    // shrunk spans certainly are; only the cells between get the exact test.
    void walkKnownRow(float centreY) {
        // Starts inside out, so that a row without spans is still recognised after the hulls are
        // merged.
        double lo = HUGE_VAL;
        double hi = -HUGE_VAL;
        if (kind_ == Test::centres) {
            hull(centreY, lo, hi);
        } else {
            // A cell box covers a strip of heights, so the shape's widest reach within the strip
            // counts, not just its reach at the centre line.
            const double bottom = minY_ - margin_;
            const double top = minY_ + grid_.resolution + margin_;
            const detail::Heights heights = detail::extremeHeights(shape_, shapeKind_, bottom, top);
            for (std::size_t i = 0; i < heights.count; ++i) hull(heights.values[i], lo, hi);
        }
        if (!(lo <= hi)) return;
        // The margins already cover float error; a cell box also reaches back into the
        // column before its left edge, so box walks test one more column each side.
        const double pad = kind_ == Test::boxes ? 1 : 0;
        // Rounding outwards keeps partly reached columns among the tested ones, and clamping keeps
        // both ends in the range.
        const int32_t t0 = clampIndex(std::floor(column(lo)) - pad, range_.x0, range_.x1);
        const int32_t t1 = clampIndex(std::ceil(column(hi)) + pad, range_.x0, range_.x1);
        std::array<std::pair<int32_t, int32_t>, 3> sure;
        std::size_t count = 0;
        // For box walks, a column counted here has its left edge inside the shape at the centre
        // height. That point belongs to the cell box, so the cell surely intersects.
        const detail::RowSpans shrunk = detail::rowSpans(shape_, shapeKind_, centreY, -margin_);
        for (std::size_t i = 0; i < shrunk.count; ++i) {
            const double first = std::ceil(column(shrunk.spans[i].lo));
            const double last = std::floor(column(shrunk.spans[i].hi));
            // Spans wholly outside [t0, t1] must go before the clamp, which would otherwise pull
            // them onto a border column and mark it covered.
            if (first <= last && last >= t0 && first <= t1) {
                sure[count++] = {clampIndex(first, t0, t1), clampIndex(last, t0, t1)};
            }
        }
        // At most three: insertion order by first column.
        for (std::size_t i = 1; i < count; ++i) {
            for (std::size_t j = i; j > 0 && sure[j] < sure[j - 1]; --j) std::swap(sure[j], sure[j - 1]);
        }
        // The cursor is the first column not yet decided. With t0 = 2, t1 = 12 and sure stretches
        // 4 to 8 and 6 to 10, columns 2 and 3 are tested, 4 to 10 are added as covered, and 11 and
        // 12 are tested.
        int32_t cursor = t0;
        for (std::size_t i = 0; i < count; ++i) {
            if (sure[i].second < cursor) continue;
            test(cursor, sure[i].first - 1);
            // Overlapping stretches continue after the columns already added, so no column is
            // given twice.
            cursor = std::max(cursor, sure[i].first);
            builder_.addCovered(cursor, sure[i].second);
            cursor = sure[i].second + 1;
        }
        test(cursor, t1);
    }

    void hull(double y, double& lo, double& hi) const {
        // Gaps between the spans are swallowed by the hull; their cells get the exact test later.
        const detail::RowSpans grown = detail::rowSpans(shape_, shapeKind_, y, margin_);
        for (std::size_t i = 0; i < grown.count; ++i) {
            lo = std::min(lo, grown.spans[i].lo);
            hi = std::max(hi, grown.spans[i].hi);
        }
    }

    // Fractional column whose centre (or left edge, for boxes) lies at x.
    double column(double x) const {
        return (x - grid_.originX - offset_) / grid_.resolution;
    }

    // Inclusive at both ends; first above last tests nothing, which the sweep relies on where
    // stretches touch or overlap.
    void test(int32_t first, int32_t last) {
        const float maxY = minY_ + grid_.resolution;
        const float centreY = minY_ + grid_.halfResolution;
        for (int32_t c = first; c <= last; ++c) {
            if (kind_ == Test::centres) {
                builder_.add(c, shape_.contains(Vector2f(cellCenterX(grid_, c), centreY)));
            } else {
                const float minX = static_cast<float>(c) * grid_.resolution + grid_.originX;
                builder_.add(c, shape_.intersects(AABB2D(minX, minY_, minX + grid_.resolution, maxY)));
            }
        }
    }

    Test kind_;
    const I2DBoundingArea& shape_;
    const CellGrid& grid_;
    const CellRange& range_;
    detail::RunBuilder builder_;
    double margin_;
    detail::ShapeKind shapeKind_;
    // Initialised from shapeKind_ and margin_, so it must stay declared after both.
    bool fast_;
    double offset_;
    float minY_ = 0;
};

} // namespace

Eigen::Vector2i getCellIndex(const CellGrid& grid, const Vector2f& point) {
    // Floor, not truncation, keeps points before the origin out of cell 0: with resolution 0.5, an
    // offset of -0.2 gives -1. The index is not limited to the grid.
    return Eigen::Vector2i(toIndex(std::floor((point.x() - grid.originX) / grid.resolution)),
                           toIndex(std::floor((point.y() - grid.originY) / grid.resolution)));
}

Vector2f getCellCenter(const CellGrid& grid, int32_t column, int32_t row) {
    return Vector2f(cellCenterX(grid, column),
                    static_cast<float>(row) * grid.resolution + grid.originY + grid.halfResolution);
}

CellRange getCellRange(const CellGrid& grid, const AABB2D& box) {
    CellRange range;
    if (box.isEmpty()) return range;
    // The start may reach cellsX and the end may fall to -1, so a box beside the grid gives an
    // empty range: right of 100 columns it is 100 to 99, and left of them 0 to -1.
    range.x0 = clampIndex(std::floor((box.getMinX() - grid.originX) / grid.resolution), 0, grid.cellsX);
    range.y0 = clampIndex(std::floor((box.getMinY() - grid.originY) / grid.resolution), 0, grid.cellsY);
    range.x1 = clampIndex(std::floor((box.getMaxX() - grid.originX) / grid.resolution), -1, grid.cellsX - 1);
    range.y1 = clampIndex(std::floor((box.getMaxY() - grid.originY) / grid.resolution), -1, grid.cellsY - 1);
    return range;
}

void getIntersectedCells(const I2DBoundingArea& shape, const CellGrid& grid, std::vector<CellRun>& runs) {
    runs.clear();
    const CellRange range = getCellRange(grid, shape.getBoundingBox());
    if (range.isEmpty()) return;
    // Only cells in the bounding box's range are visited, so a shape's bounding box must enclose
    // it fully.
    CellWalk(CellWalk::Test::boxes, shape, grid, range, runs).run();
}

void getCenterCoveredCells(const I2DBoundingArea& shape, const CellGrid& grid, std::vector<CellRun>& runs) {
    runs.clear();
    const CellRange range = getCellRange(grid, shape.getBoundingBox());
    if (range.isEmpty()) return;
    // A shape lying between cell centres gives no runs here, though getIntersectedCells would find
    // its cells.
    CellWalk(CellWalk::Test::centres, shape, grid, range, runs).run();
}

void getLineCells(const Vector2f& start, const Vector2f& end, const CellGrid& grid, std::vector<CellRun>& runs) {
    runs.clear();
    // Non-finite ends are refused because the slope and the indices below would mean nothing; runs
    // is already cleared by then.
    if (!start.allFinite() || !end.allFinite()) throw std::invalid_argument("segment");
    const Eigen::Vector2i a = getCellIndex(grid, start);
    const Eigen::Vector2i b = getCellIndex(grid, end);
    const auto append = [&runs](int64_t row, int64_t entry, int64_t exit) {
        // The segment may lean either way, so the smaller column comes first. The arithmetic is in
        // 64 bits, so adding 1 to the largest index cannot overflow before it is saturated.
        runs.push_back(CellRun{saturate(row), saturate(std::min(entry, exit)), saturate(std::max(entry, exit) + 1)});
    };
    if (a.y() == b.y()) {
        append(a.y(), a.x(), b.x());
        return;
    }
    // Rows are always walked upwards, so a segment given from top to bottom has its ends
    // exchanged.
    const bool upward = a.y() < b.y();
    const int64_t first = upward ? a.y() : b.y();
    const int64_t last = upward ? b.y() : a.y();
    const int64_t lastExit = upward ? b.x() : a.x();
    int64_t entry = upward ? a.x() : b.x();
    // The line is written as x = k * y + x0. The rows differ here, so the heights differ too and
    // the divisor is not zero.
    const float k = (start.x() - end.x()) / (start.y() - end.y());
    const float x0 = start.x() - k * start.y();
    for (int64_t i = first; i <= last; ++i) {
        int64_t exit = lastExit;
        if (i != last) {
            const float yb = static_cast<float>(i + 1) * grid.resolution + grid.originY;
            // A row is left where the line crosses its upper edge. From (0.5, 0.5) to (4.5, 2.5)
            // on unit cells, k = 2 and x0 = -0.5, so the exits are columns 1, 3 and 4 and the runs
            // [0, 2), [1, 4) and [3, 5).
            exit = toIndex(std::floor((k * yb + x0 - grid.originX) / grid.resolution));
        }
        append(i, entry, exit);
        // The next row starts in the column where this one was left, so the cells stay joined edge
        // to edge.
        entry = exit;
    }
}

void clipRuns(const CellGrid& grid, std::vector<CellRun>& runs) {
    for (CellRun& run : runs) {
        // Trimming comes before the removal, which then recognises runs beside the grid by their
        // crossed ends: on 100 columns, [120, 130) becomes [120, 100) and is dropped.
        run.beginColumn = std::max(run.beginColumn, 0);
        run.endColumn = std::min(run.endColumn, grid.cellsX);
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [&grid](const CellRun& run) {
                                  return run.row < 0 || run.row >= grid.cellsY || run.beginColumn >= run.endColumn;
                              }),
               runs.end());
}

} // namespace vemo::algorithm::GridCellHelper
