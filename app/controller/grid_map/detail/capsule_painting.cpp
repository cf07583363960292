#include "controller/grid_map/detail/capsule_painting.h"

#include "algorithm/grid_cell_helper/bounding_circle.h"
#include "algorithm/grid_cell_helper/obb_2d.h"
#include "host_api/controller/grid_map/detail/cell_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace vemo::kairon::pilot_deck::detail {
namespace {

using algorithm::GridCellHelper::BoundingCircle;
using algorithm::GridCellHelper::OBB2D;

// A segment with its ends ordered by x, and the brush radius.
struct Segment {
    float ax;
    float ay;
    float bx;
    float by;
    float radius;
};

// The box of cells a segment's capsule may cover, and the points its cells
// stand for: as far from A as the cell is from A's nearest cell corner. Plain
// data, so a stroke's boxes are made without a constructor call apiece.
struct CellBox {
    float rowY(int64_t row) const { return ay + static_cast<float>(row - rowA) * resolution; }
    float columnX(int64_t column) const { return ax + static_cast<float>(column - columnA) * resolution; }

    float ax;
    float ay;
    float resolution;
    int64_t columnA;
    int64_t rowA;
    int64_t firstColumn;
    int64_t lastColumn;
    int64_t firstRow;
    int64_t lastRow;
};

// The cell whose nearest corner a point is closest to: A's cell of a box.
struct CornerCell {
    int64_t column;
    int64_t row;
};

CornerCell cornerCellOf(const Canvas& canvas, float x, float y)
{
    return {roundDownToNearest((x - canvas.cornerX) / canvas.resolution),
            roundDownToNearest((y - canvas.cornerY) / canvas.resolution)};
}

// The radius in whole cells the box reaches beyond the ends' cells.
int64_t radiusCells(const Canvas& canvas, float radius) { return floorToCell(radius / canvas.resolution + 0.5f); }

// With the cells of the ends and the radius in cells, as a stroke's capsules
// share them.
CellBox cellBoxOf(const Canvas& canvas, const Segment& s, CornerCell a, CornerCell b, int64_t rc)
{
    CellBox box;
    box.ax = s.ax;
    box.ay = s.ay;
    box.resolution = canvas.resolution;
    box.columnA = a.column;
    box.rowA = a.row;
    // Cut to the map, without calls on the per-segment path.
    box.firstColumn = a.column - rc < 0 ? 0 : a.column - rc;
    box.lastColumn = b.column + rc > canvas.columns - 1 ? canvas.columns - 1 : b.column + rc;
    box.firstRow = (a.row < b.row ? a.row : b.row) - rc;
    if (box.firstRow < 0) box.firstRow = 0;
    box.lastRow = (a.row < b.row ? b.row : a.row) + rc;
    if (box.lastRow > canvas.rows - 1) box.lastRow = canvas.rows - 1;
    return box;
}

CellBox cellBoxOf(const Canvas& canvas, const Segment& s)
{
    return cellBoxOf(canvas, s, cornerCellOf(canvas, s.ax, s.ay), cornerCellOf(canvas, s.bx, s.by),
                     radiusCells(canvas, s.radius));
}

// Orders the ends by x; false after painting the disk of ends closer than a cell.
bool orderedSegment(const Canvas& canvas, const BrushSegment& ends, float radius, int8_t value, Segment& segment)
{
    if (ends.bx < ends.ax) segment = Segment{ends.bx, ends.by, ends.ax, ends.ay, radius};
    else segment = Segment{ends.ax, ends.ay, ends.bx, ends.by, radius};
    const float dx = segment.bx - segment.ax;
    const float dy = segment.by - segment.ay;
    if (std::sqrt(dx * dx + dy * dy) >= canvas.resolution) return true;
    paintDiskOn(canvas, core::Vector2f(segment.ax, segment.ay), radius, value);
    return false;
}

float bandHalfWidth(const Canvas& canvas, float radius) { return std::max(radius, canvas.resolution / 2); }

float lowest(float a, float b, float c, float d)
{
    const float ab = b < a ? b : a;
    const float cd = d < c ? d : c;
    return cd < ab ? cd : ab;
}

// The outline's margin: a sixteenth of a cell, grown with the coordinates'
// magnitude.
double marginAt(double largest, float resolution) { return resolution / 16.0 + largest / 65536.0; }

// The capsule's cell test in plain floats, built and answering with the same
// arithmetic as the grid cell helper's circles (the ends) and oriented box
// (the band), at a fraction of the cost.
class CellTest {
public:
    CellTest(const Segment& s, float halfWidth)
        : ax_(s.ax), ay_(s.ay), bx_(s.bx), by_(s.by), r_(s.radius), r2_(s.radius * s.radius)
    {
        const float dx = s.bx - s.ax;
        const float dy = s.by - s.ay;
        const float angle = std::atan2(dy, dx);
        const float length = std::sqrt(dx * dx + dy * dy);
        mx_ = (s.ax + s.bx) / 2;
        my_ = (s.ay + s.by) / 2;
        cos_ = std::cos(angle);
        sin_ = std::sin(angle);
        minX_ = -length / 2;
        maxX_ = length / 2;
        minY_ = -halfWidth;
        maxY_ = halfWidth;
        // The corners as the box's transform places them, without arrays on
        // the per-segment path.
        const float x1 = maxX_ * cos_ - maxY_ * sin_ + mx_;
        const float y1 = maxX_ * sin_ + maxY_ * cos_ + my_;
        const float x2 = minX_ * cos_ - maxY_ * sin_ + mx_;
        const float y2 = minX_ * sin_ + maxY_ * cos_ + my_;
        const float x3 = minX_ * cos_ - minY_ * sin_ + mx_;
        const float y3 = minX_ * sin_ + minY_ * cos_ + my_;
        const float x4 = maxX_ * cos_ - minY_ * sin_ + mx_;
        const float y4 = maxX_ * sin_ + minY_ * cos_ + my_;
        worldMinX_ = lowest(x1, x2, x3, x4);
        worldMaxX_ = -lowest(-x1, -x2, -x3, -x4);
        worldMinY_ = lowest(y1, y2, y3, y4);
        worldMaxY_ = -lowest(-y1, -y2, -y3, -y4);
    }

    bool inside(float x, float y) const
    {
        float dx = x - ax_;
        float dy = y - ay_;
        if (-r_ <= dx && dx <= r_ && -r_ <= dy && dy <= r_ && dx * dx + dy * dy <= r2_) return true;
        dx = x - bx_;
        dy = y - by_;
        if (-r_ <= dx && dx <= r_ && -r_ <= dy && dy <= r_ && dx * dx + dy * dy <= r2_) return true;
        if (!(worldMinX_ <= x && x <= worldMaxX_ && worldMinY_ <= y && y <= worldMaxY_)) return false;
        dx = x - mx_;
        dy = y - my_;
        const float localX = dx * cos_ + dy * sin_;
        const float localY = dy * cos_ - dx * sin_;
        return minX_ <= localX && localX <= maxX_ && minY_ <= localY && localY <= maxY_;
    }

private:
    float ax_;
    float ay_;
    float bx_;
    float by_;
    float r_;
    float r2_;
    float mx_ = 0;
    float my_ = 0;
    float cos_ = 1;
    float sin_ = 0;
    float minX_ = 0;
    float maxX_ = 0;
    float minY_ = 0;
    float maxY_ = 0;
    float worldMinX_;
    float worldMaxX_;
    float worldMinY_;
    float worldMaxY_;
};

// The capsule grown by a margin, in doubles: each row's stretch of x holds
// every point the cell test accepts. The test's rounding stays within a few
// units in the last place of the largest coordinate, far below the margin.
class Outline {
public:
    Outline(const Segment& s, float halfWidth, float resolution)
    {
        const double largest = -lowest(-std::fabs(s.ax), -std::fabs(s.ay), -std::fabs(s.bx), -std::fabs(s.by)) +
                               std::fabs(s.radius);
        const double margin = marginAt(largest, resolution);
        ax_ = s.ax;
        ay_ = s.ay;
        bx_ = s.bx;
        by_ = s.by;
        disk_ = s.radius >= 0 ? s.radius + margin : -1;
        const double dx = bx_ - ax_;
        const double dy = by_ - ay_;
        const double length = std::sqrt(dx * dx + dy * dy);
        cos_ = dx / length;
        sin_ = dy / length;
        mx_ = (ax_ + bx_) / 2;
        my_ = (ay_ + by_) / 2;
        halfLength_ = length / 2 + margin;
        halfWidth_ = halfWidth + margin;
    }

    // False when the row meets no part of the grown capsule.
    bool span(double y, double& low, double& high) const
    {
        low = std::numeric_limits<double>::infinity();
        high = -low;
        // The ends.
        double e = y - ay_;
        if (std::fabs(e) <= disk_) {
            const double half = std::sqrt(disk_ * disk_ - e * e);
            low = ax_ - half;
            high = ax_ + half;
        }
        e = y - by_;
        if (std::fabs(e) <= disk_) {
            const double half = std::sqrt(disk_ * disk_ - e * e);
            if (bx_ - half < low) low = bx_ - half;
            if (bx_ + half > high) high = bx_ + half;
        }
        // The band: |t cos + e sin| <= half length along the segment and
        // |e cos - t sin| <= half width across it, for t = x - mx and
        // e = y - my. The ends are ordered by x, so cos is not negative.
        e = y - my_;
        double from = -std::numeric_limits<double>::infinity();
        double to = -from;
        if (cos_ > 0) {
            from = (-halfLength_ - e * sin_) / cos_;
            to = (halfLength_ - e * sin_) / cos_;
        } else if (std::fabs(e * sin_) > halfLength_) {
            return low <= high;
        }
        if (sin_ != 0) {
            const double one = (e * cos_ - halfWidth_) / sin_;
            const double other = (e * cos_ + halfWidth_) / sin_;
            if (one < other) {
                if (one > from) from = one;
                if (other < to) to = other;
            } else {
                if (other > from) from = other;
                if (one < to) to = one;
            }
        } else if (std::fabs(e * cos_) > halfWidth_) {
            return low <= high;
        }
        if (from <= to) {
            if (mx_ + from < low) low = mx_ + from;
            if (mx_ + to > high) high = mx_ + to;
        }
        return low <= high;
    }

private:
    double ax_;
    double ay_;
    double bx_;
    double by_;
    double disk_;
    double cos_;
    double sin_;
    double mx_;
    double my_;
    double halfLength_;
    double halfWidth_;
};

// Beyond 2^16 cells from the origin the margin grows past a cell; there every
// cell is tested.
bool spansAreExact(const Segment& s, float resolution)
{
    const float limit = resolution * 65536.0f;
    return std::fabs(s.ax) < limit && std::fabs(s.ay) < limit && std::fabs(s.bx) < limit && std::fabs(s.by) < limit &&
           std::fabs(s.radius) < limit;
}

void paintCells(const Canvas& canvas, const Segment& s, int8_t value)
{
    const CellBox box = cellBoxOf(canvas, s);
    const BoundingCircle endA(core::Vector2f(s.ax, s.ay), s.radius);
    const BoundingCircle endB(core::Vector2f(s.bx, s.by), s.radius);
    const OBB2D band(core::Vector2f(s.ax, s.ay), core::Vector2f(s.bx, s.by), bandHalfWidth(canvas, s.radius));
    const auto inside = [&](int64_t column, float y) {
        const core::Vector2f p(box.columnX(column), y);
        return endA.contains(p) || endB.contains(p) || band.contains(p);
    };
    for (int64_t row = box.firstRow; row <= box.lastRow; ++row) {
        const float y = box.rowY(row);
        int64_t left = box.firstColumn;
        while (left < canvas.columns && !inside(left, y)) ++left;
        int64_t right = box.lastColumn;
        while (right > left && !inside(right, y)) --right;
        if (0 <= left && left <= right && right < canvas.columns) canvas.fill(row, left, right, value);
    }
}

// One capsule's exact row spans: the outline bounds each row's columns and
// only the cells at its ends are tested.
class SpanPainter {
public:
    SpanPainter(const Canvas& canvas, const Segment& s, const CellBox& cells)
        : box(cells), s_(s), test_(s, bandHalfWidth(canvas, s.radius)),
          outline_(s, bandHalfWidth(canvas, s.radius), canvas.resolution)
    {
    }

    // The row's first and last covered column; false for none.
    bool span(int64_t row, int64_t& left, int64_t& right) const
    {
        float y = 0;
        if (!columns(row, y, left, right)) return false;
        while (left <= right && !insideAt(left, y)) ++left;
        while (right > left && !insideAt(right, y)) --right;
        return left <= right;
    }

    // One end of the span alone, for rows whose other end another capsule gives.
    bool firstCovered(int64_t row, int64_t& left) const
    {
        float y = 0;
        int64_t right = 0;
        if (!columns(row, y, left, right)) return false;
        while (left <= right && !insideAt(left, y)) ++left;
        return left <= right;
    }

    bool lastCovered(int64_t row, int64_t& right) const
    {
        float y = 0;
        int64_t left = 0;
        if (!columns(row, y, left, right)) return false;
        while (right >= left && !insideAt(right, y)) --right;
        return left <= right;
    }

    // The rows first to last of the capsule's box.
    void paintRows(const Canvas& canvas, int64_t first, int64_t last, int8_t value) const
    {
        if (first < box.firstRow) first = box.firstRow;
        if (last > box.lastRow) last = box.lastRow;
        for (int64_t row = first; row <= last; ++row) {
            int64_t left = 0;
            int64_t right = 0;
            if (span(row, left, right)) fillRow(canvas, row, left, right, value);
        }
    }

    // Inside the map: the box's columns and rows are cut to it.
    static void fillRow(const Canvas& canvas, int64_t row, int64_t left, int64_t right, int8_t value)
    {
        std::memset(canvas.cells + row * canvas.columns + left, static_cast<uint8_t>(value),
                    static_cast<size_t>(right - left + 1));
    }

    // A member rather than an accessor: unoptimised builds call accessors.
    const CellBox box;

private:
    // The columns of the row the outline holds, cut to the box, and the row's y.
    bool columns(int64_t row, float& y, int64_t& from, int64_t& to) const
    {
        y = s_.ay + static_cast<float>(row - box.rowA) * box.resolution;
        double low = 0;
        double high = 0;
        if (!outline_.span(y, low, high)) return false;
        const double perCell = 1.0 / box.resolution;
        const double columnA = static_cast<double>(box.columnA);
        // Columns as doubles, so far-off outline ends cannot overflow.
        double first = std::ceil(columnA + (low - s_.ax) * perCell);
        double last = std::floor(columnA + (high - s_.ax) * perCell);
        if (first < static_cast<double>(box.firstColumn)) first = static_cast<double>(box.firstColumn);
        if (last > static_cast<double>(box.lastColumn)) last = static_cast<double>(box.lastColumn);
        if (first > last) return false;
        from = static_cast<int64_t>(first);
        to = static_cast<int64_t>(last);
        return true;
    }

    // The points as CellBox::columnX gives them, spelled out on the per-row path.
    bool insideAt(int64_t column, float y) const
    {
        return test_.inside(s_.ax + static_cast<float>(column - box.columnA) * box.resolution, y);
    }

    Segment s_;
    CellTest test_;
    Outline outline_;
};

// A segment and its box of cells, built for every capsule of a stroke; the
// painter only for those whose spans are needed.
struct Piece {
    Segment segment;
    CellBox box;
    // The segment's place in the stroke.
    size_t index;
    // The column of the stroke's point the segment starts from.
    int64_t startColumn;
};

// Whether the capsule's test point of the cell lies in the disk around the
// joint, one of its ends: the cell test's circle arithmetic.
bool nearJoint(const Piece& piece, int64_t column, int64_t row, float x, float y)
{
    const Segment& s = piece.segment;
    const float dx = s.ax + static_cast<float>(column - piece.box.columnA) * piece.box.resolution - x;
    const float dy = s.ay + static_cast<float>(row - piece.box.rowA) * piece.box.resolution - y;
    const float r = s.radius;
    return -r <= dx && dx <= r && -r <= dy && dy <= r && dx * dx + dy * dy <= r * r;
}

// The largest magnitude of the stroke's coordinates and the radius: the
// outlines' margins grow with it.
double largestOf(const std::vector<BrushSegment>& stroke, float radius)
{
    double largest = 0;
    const BrushSegment* segments = stroke.data();
    for (size_t i = 0; i < stroke.size(); ++i) {
        const BrushSegment& segment = segments[i];
        const double end = -lowest(-std::fabs(segment.ax), -std::fabs(segment.ay), -std::fabs(segment.bx),
                                   -std::fabs(segment.by));
        if (end > largest) largest = end;
    }
    return largest + std::fabs(radius);
}

// How far above and below a joint the cell nearest it certainly lies in the
// joint's disk for both capsules there: that cell's test points, within half a
// cell of its corner on each axis, lie in the disk by more than the margin of
// the stroke's largest coordinate. Negative for none.
double jointRise(double largest, float radius, float resolution)
{
    const double reach = radius - marginAt(largest, resolution);
    const double square = reach * reach - static_cast<double>(resolution) * resolution;
    if (reach <= 0 || square <= 0) return -1;
    return std::sqrt(square) - resolution / 2.0;
}

// How far from its segment a capsule's outline may lie: the band grown by the
// margin across and along it reaches furthest, at its corners.
double outlineReach(double largest, float radius, float resolution)
{
    const double margin = marginAt(largest, resolution);
    const double across = std::max(radius, resolution / 2) + margin;
    return std::sqrt(across * across + margin * margin);
}

// The rows in which the capsules on both sides of a joint share the cell
// nearest the joint, so their spans overlap: certain within the rise, and
// beyond it while both test points lie in the joint's disk. Only the rows from
// low to high are looked at, those a chain has left. False for none.
bool jointRows(const Canvas& canvas, int64_t column, float x, float y, double rise, const Piece& one,
               const Piece& other, int64_t& low, int64_t& high)
{
    if (rise < 0) return false;
    if (column < 0 || column >= canvas.columns) return false;
    int64_t bottom = one.box.firstRow > other.box.firstRow ? one.box.firstRow : other.box.firstRow;
    int64_t top = one.box.lastRow < other.box.lastRow ? one.box.lastRow : other.box.lastRow;
    if (bottom < low) bottom = low;
    if (top > high) top = high;
    // Rows as doubles, cut to both boxes before they become indices.
    double from = std::ceil((y - rise - canvas.cornerY) / canvas.resolution);
    double to = std::floor((y + rise - canvas.cornerY) / canvas.resolution);
    if (from < static_cast<double>(bottom)) from = static_cast<double>(bottom);
    if (to > static_cast<double>(top)) to = static_cast<double>(top);
    if (!(from <= to)) return false;
    int64_t first = static_cast<int64_t>(from);
    int64_t last = static_cast<int64_t>(to);
    while (last < top && nearJoint(one, column, last + 1, x, y) && nearJoint(other, column, last + 1, x, y)) ++last;
    while (first > bottom && nearJoint(one, column, first - 1, x, y) && nearJoint(other, column, first - 1, x, y)) {
        --first;
    }
    low = first;
    high = last;
    return true;
}

// Joined capsules of a stroke, each painter built when first needed.
class Chain {
public:
    // reach: how far from its segment any capsule's outline may lie, in metres.
    Chain(const Canvas& canvas, const Piece* pieces, size_t count, double reach)
        : canvas_(canvas), pieces_(pieces), reach_(reach), perCell_(1.0 / canvas.resolution), slots_(count, 0)
    {
        // Reserved, so the painters handed out stay where they are.
        painters_.reserve(count);
        slotAt_ = slots_.data();
        painterAt_ = painters_.data();
    }

    const SpanPainter& painter(size_t i)
    {
        uint32_t& slot = slotAt_[i];
        if (slot == 0) {
            painters_.emplace_back(canvas_, pieces_[i].segment, pieces_[i].box);
            slot = static_cast<uint32_t>(painters_.size());
        }
        return painterAt_[slot - 1];
    }

    // Capsules first to last, whose spans overlap in the rows low to high: there
    // the row is filled from the least first column to the greatest last one,
    // trying capsules in the order of their boxes' bounds until none can
    // reach further. Their other rows are painted capsule by capsule.
    void paint(size_t first, size_t last, int64_t low, int64_t high, int8_t value)
    {
        const Piece* pieces = pieces_;
        for (size_t i = first; i <= last; ++i) {
            if (pieces[i].box.firstRow < low) painter(i).paintRows(canvas_, pieces[i].box.firstRow, low - 1, value);
            if (pieces[i].box.lastRow > high) painter(i).paintRows(canvas_, high + 1, pieces[i].box.lastRow, value);
        }
        orderBy(first, last, true, byFirst_);
        orderBy(first, last, false, byLast_);
        const size_t count = last - first + 1;
        const size_t* byFirst = byFirst_.data();
        const size_t* byLast = byLast_.data();
        for (int64_t row = low; row <= high; ++row) {
            int64_t left = std::numeric_limits<int64_t>::max();
            int64_t right = -1;
            bool joined = true;
            double from = 0;
            double to = 0;
            for (size_t k = 0; joined && k < count && pieces[byFirst[k]].box.firstColumn < left; ++k) {
                const size_t i = byFirst[k];
                int64_t l = 0;
                if (!reachOf(i, row, from, to) || from >= static_cast<double>(left)) continue;
                joined = painter(i).firstCovered(row, l);
                if (l < left) left = l;
            }
            for (size_t k = 0; joined && k < count && pieces[byLast[k]].box.lastColumn > right; ++k) {
                const size_t i = byLast[k];
                int64_t r = 0;
                if (!reachOf(i, row, from, to) || to <= static_cast<double>(right)) continue;
                joined = painter(i).lastCovered(row, r);
                if (r > right) right = r;
            }
            if (joined) {
                SpanPainter::fillRow(canvas_, row, left, right, value);
            } else {
                // Not reached for certified rows; painted capsule by capsule all the same.
                for (size_t i = first; i <= last; ++i) painter(i).paintRows(canvas_, row, row, value);
            }
        }
    }

private:
    // Bounds in columns on the capsule's cells in the row: its outline lies
    // within the stroke's reach of the segment. False when the row is beyond it.
    bool reachOf(size_t i, int64_t row, double& from, double& to) const
    {
        const Segment& s = pieces_[i].segment;
        const CellBox& box = pieces_[i].box;
        const double y = s.ay + static_cast<float>(row - box.rowA) * box.resolution;
        const double below = (s.ay < s.by ? s.ay : s.by) - y;
        const double above = y - (s.ay < s.by ? s.by : s.ay);
        const double off = below > 0 ? below : above > 0 ? above : 0;
        if (off > reach_) return false;
        // A thousandth of a cell more, for the outline's rounding.
        const double spread = std::sqrt(reach_ * reach_ - off * off) * perCell_ + 1.0 / 1024;
        from = static_cast<double>(box.columnA) - spread;
        to = static_cast<double>(box.columnA) + (static_cast<double>(s.bx) - s.ax) * perCell_ + spread;
        return true;
    }

    // Capsules first to last by ascending first column or descending last
    // column: a counting sort over the map's columns, as the boxes lie inside it.
    void orderBy(size_t first, size_t last, bool byFirstColumn, std::vector<size_t>& out)
    {
        const size_t columns = static_cast<size_t>(canvas_.columns);
        const Piece* pieces = pieces_;
        const auto keyOf = [&](size_t i) {
            return byFirstColumn ? static_cast<size_t>(pieces[i].box.firstColumn)
                                 : columns - 1 - static_cast<size_t>(pieces[i].box.lastColumn);
        };
        out.resize(last - first + 1);
        // A stroke drawn in one direction comes in order, or in reverse.
        bool rising = true;
        bool falling = true;
        int64_t previous = byFirstColumn ? pieces[first].box.firstColumn : -pieces[first].box.lastColumn;
        for (size_t i = first + 1; i <= last; ++i) {
            const int64_t key = byFirstColumn ? pieces[i].box.firstColumn : -pieces[i].box.lastColumn;
            if (key < previous) rising = false;
            if (key > previous) falling = false;
            previous = key;
        }
        if (rising || falling) {
            size_t* order = out.data();
            const size_t count = last - first + 1;
            for (size_t k = 0; k < count; ++k) order[k] = rising ? first + k : last - k;
            return;
        }
        counts_.assign(columns + 1, 0);
        size_t* counts = counts_.data();
        for (size_t i = first; i <= last; ++i) ++counts[keyOf(i) + 1];
        for (size_t key = 0; key < columns; ++key) counts[key + 1] += counts[key];
        for (size_t i = first; i <= last; ++i) out[counts[keyOf(i)]++] = i;
    }

    const Canvas& canvas_;
    const Piece* pieces_;
    const double reach_;
    const double perCell_;
    // One past the capsule's painter in painters_, or 0 before it is built.
    std::vector<uint32_t> slots_;
    std::vector<SpanPainter> painters_;
    // Their cells, fixed once built: painter() runs for every row's span.
    uint32_t* slotAt_;
    const SpanPainter* painterAt_;
    std::vector<size_t> byFirst_;
    std::vector<size_t> byLast_;
    std::vector<size_t> counts_;
};

} // namespace

void paintCapsuleByCells(const Canvas& canvas, const BrushSegment& ends, float radius, int8_t value)
{
    Segment segment{};
    if (orderedSegment(canvas, ends, radius, value, segment)) paintCells(canvas, segment, value);
}

void paintCapsuleBySpans(const Canvas& canvas, const BrushSegment& ends, float radius, int8_t value)
{
    Segment s{};
    if (!orderedSegment(canvas, ends, radius, value, s)) return;
    if (!spansAreExact(s, canvas.resolution)) {
        paintCells(canvas, s, value);
        return;
    }
    const SpanPainter painter(canvas, s, cellBoxOf(canvas, s));
    painter.paintRows(canvas, painter.box.firstRow, painter.box.lastRow, value);
}

void paintStrokeBySpans(const Canvas& canvas, const std::vector<BrushSegment>& stroke, float radius, int8_t value)
{
    // Capsules in stroke order; ends closer than a cell paint their disk here
    // and join nothing.
    // Sized once, left uninitialised and written through a pointer: plain
    // data, no call apiece.
    const std::unique_ptr<Piece[]> pieces(new Piece[stroke.size()]);
    Piece* piece = pieces.get();
    size_t count = 0;
    const BrushSegment* segments = stroke.data();
    const size_t segmentCount = stroke.size();
    const int64_t rc = radiusCells(canvas, radius);
    // A segment starting where the one before ended shares that point's cell.
    CornerCell end{};
    for (size_t i = 0; i < segmentCount; ++i) {
        const BrushSegment& ends = segments[i];
        const bool joined = i > 0 && ends.ax == segments[i - 1].bx && ends.ay == segments[i - 1].by;
        const CornerCell start = joined ? end : cornerCellOf(canvas, ends.ax, ends.ay);
        end = cornerCellOf(canvas, ends.bx, ends.by);
        Segment s{};
        if (!orderedSegment(canvas, ends, radius, value, s)) continue;
        if (!spansAreExact(s, canvas.resolution)) {
            paintCells(canvas, s, value);
            continue;
        }
        const bool swapped = ends.bx < ends.ax;
        piece[count].segment = s;
        piece[count].box = cellBoxOf(canvas, s, swapped ? end : start, swapped ? start : end, rc);
        piece[count].index = i;
        piece[count].startColumn = start.column;
        ++count;
    }
    const double largest = largestOf(stroke, radius);
    Chain chain(canvas, piece, count, outlineReach(largest, radius, canvas.resolution));
    const double rise = jointRise(largest, radius, canvas.resolution);
    size_t first = 0;
    while (first < count) {
        // Grown while the next capsule shares the joint and rows remain in
        // which all spans overlap.
        int64_t low = piece[first].box.firstRow;
        int64_t high = piece[first].box.lastRow;
        size_t last = first;
        while (last + 1 < count) {
            const BrushSegment& before = segments[piece[last].index];
            const BrushSegment& after = segments[piece[last + 1].index];
            if (piece[last + 1].index != piece[last].index + 1 || before.bx != after.ax || before.by != after.ay) {
                break;
            }
            if (!jointRows(canvas, piece[last + 1].startColumn, after.ax, after.ay, rise, piece[last],
                           piece[last + 1], low, high)) {
                break;
            }
            ++last;
        }
        if (last == first) {
            chain.painter(first).paintRows(canvas, piece[first].box.firstRow, piece[first].box.lastRow, value);
        } else {
            chain.paint(first, last, low, high, value);
        }
        first = last + 1;
    }
}

} // namespace vemo::kairon::pilot_deck::detail
