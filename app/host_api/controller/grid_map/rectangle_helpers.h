// Rectangle tests and edits shared by the grid map store, the status thread's
// map windows, the map editor and the eraser. Rectangles are metres, (x, y) the
// smaller corner; the far edges are half-open. Plain functions, any thread.
#pragma once

#include "core/rectangle.h"
#include "core/vector2f.h"

namespace vemo::kairon::pilot_deck {

// The tolerance of every rectangle and grid comparison.
constexpr float rectangleEps = 1.1920929e-7f;

// x ≤ px < x + width and y ≤ py < y + height.
bool contains(const core::RectangleF& rect, const core::Vector2f& point);
// Both corners of the area inside rect, the far corner tested half-open too: an
// area ending exactly on rect's far edge is not contained.
bool containsArea(const core::RectangleF& rect, const core::RectangleF& area);
// In place. An empty rect (width and height ≤ eps) stays as it is; rects that
// do not overlap give all zero.
void intersect(core::RectangleF& rect, const core::RectangleF& other);
// In place. An empty rect becomes a copy of other; else the bounding box of both
// (other is not tested for emptiness).
void unite(core::RectangleF& rect, const core::RectangleF& other);
// Moves a away from zero to the next multiple of step: (0.12, 0.05) => 0.15,
// (-0.12, 0.05) => -0.15. A step ≤ eps leaves a as it is.
float roundAwayToMultiple(float a, float step);
// Every edge moves away from zero to the grid, so an edge on the positive side
// moves up and one on the negative side down. A positive low edge can leave up
// to one cell of the asked area out: callers widen the area first (the brush
// editors by at least the radius).
core::RectangleF alignRectToGrid(const core::RectangleF& area, float resolutionX, float resolutionY);

} // namespace vemo::kairon::pilot_deck
