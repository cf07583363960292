// Where the horizontal line at one height meets a shape of a known kind,
// grown (margin > 0) or shrunk (margin < 0), as up to three x spans. Lets the
// cell walks skip the parts of a row that are certainly in or out. Any thread.
#pragma once

#include "algorithm/grid_cell_helper/i_2d_bounding_area.h"

#include <array>
#include <cstddef>

namespace vemo::algorithm::GridCellHelper::detail {

struct Span {
    double lo;
    double hi;
};

struct RowSpans {
    std::array<Span, 3> spans;
    std::size_t count = 0;

    void add(const Span& span);
};

// Heights within [bottom, top] at which the shape's x extent over that strip
// is reached: the strip's two edges and the shape's own extreme heights.
struct Heights {
    std::array<double, 12> values;
    std::size_t count = 0;

    void add(double y, double bottom, double top);
};

// The SDK's own shapes by exact type, found once per walk. Other: any other
// shape, a derived class included (it may answer differently); such shapes
// get every cell tested.
enum class ShapeKind { other, box, circle, orientedBox, capsule };
ShapeKind shapeKind(const I2DBoundingArea& shape);

// The shape is of the kind given, which is not other.
RowSpans rowSpans(const I2DBoundingArea& shape, ShapeKind kind, double y, double margin);
Heights extremeHeights(const I2DBoundingArea& shape, ShapeKind kind, double bottom, double top);

} // namespace vemo::algorithm::GridCellHelper::detail
