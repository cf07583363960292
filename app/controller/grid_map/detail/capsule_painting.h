// The capsule brush of one stroke segment: the cells whose points lie within
// the radius of the segment, each row filled from its first such cell to its
// last. A cell stands for the point as far from A as the cell is from A's
// nearest cell corner. Ends closer than one cell paint a disk at the end with
// the smaller x; the band is at least half a cell wide on each side. Both
// painters paint the same cells. The caller's thread.
#pragma once

#include "controller/grid_map/detail/brush_canvas.h"

#include <vector>

namespace vemo::kairon::pilot_deck::detail {

// From A to B, in metres; plain floats, as unoptimised builds pay for every
// vector accessor.
struct BrushSegment {
    float ax;
    float ay;
    float bx;
    float by;
};

// Tests every cell of the capsule's box: the rule itself.
void paintCapsuleByCells(const Canvas& canvas, const BrushSegment& segment, float radius, int8_t value);
// Tests only the cells next to each row's edges, found from the outline; the
// brushes' painter.
void paintCapsuleBySpans(const Canvas& canvas, const BrushSegment& segment, float radius, int8_t value);
// The capsules of a stroke's segments, the same cells as painting each by
// spans. In the rows where consecutive capsules certainly overlap, only the
// capsules that may reach a row's ends are tested.
void paintStrokeBySpans(const Canvas& canvas, const std::vector<BrushSegment>& stroke, float radius, int8_t value);

} // namespace vemo::kairon::pilot_deck::detail
