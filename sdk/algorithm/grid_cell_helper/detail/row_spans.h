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

// False for a shape whose kind is not one of the SDK's own shapes (a derived
// class may answer differently); such shapes get every cell tested.
bool knowsRowSpans(const I2DBoundingArea& shape);
RowSpans rowSpans(const I2DBoundingArea& shape, double y, double margin);
Heights extremeHeights(const I2DBoundingArea& shape, double bottom, double top);

} // namespace vemo::algorithm::GridCellHelper::detail
