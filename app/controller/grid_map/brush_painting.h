// Paints one cell value into a grid map along a brush stroke. The map editor
// and the eraser cut the stroke's area out of a grid store, paint it and merge
// it back. The map handle shares its cells, so the caller's map receives the
// painting. Points and radius are metres; only the map's x resolution is used,
// for both axes. Cells outside the map are skipped; a map without cells (or
// with fewer cells than its size) is left alone. The caller's thread, which
// owns the map.
#pragma once

#include "core/rectangle.h"
#include "core/vector2f.h"
#include "features/location_provider/map.h"

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

// A radius below half a cell paints the centre's cell.
void paintDisk(features::location_provider::Map map, const core::Vector2f& centre, float radius, int8_t value);
// The cells within the radius of the segment; ends closer than one cell paint a
// disk at the end with the smaller x. The band is at least half a cell wide on
// each side.
void paintCapsule(features::location_provider::Map map, const core::Vector2f& point1, const core::Vector2f& point2,
                  float radius, int8_t value);
// One point: a disk; more: a capsule per consecutive pair.
void paintPolyline(features::location_provider::Map map, const std::vector<core::Vector2f>& points, float radius,
                   int8_t value);
// (min x, min y, max x − min x, max y − min y); all zero for no points.
core::RectangleF boundingRectOfPoints(const std::vector<core::Vector2f>& points);

} // namespace vemo::kairon::pilot_deck
