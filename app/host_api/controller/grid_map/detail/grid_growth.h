// Plans the buffer a grid store grows to when a piece does not fit it or comes
// at another resolution. Sides the piece reaches get a 16-cell margin, so a
// robot exploring at the map's edge does not reallocate at every piece; rows are
// padded to a multiple of 16 cells. Called by MapManager on its owner's thread.
#pragma once

#include "host_api/controller/grid_map/detail/grid_layout.h"
#include "core/rectangle.h"
#include "core/vector2f.h"

#include <cstdint>
#include <optional>

namespace vemo::kairon::pilot_deck::detail {

// The most cells a grid store holds (256 MiB).
constexpr int64_t maxGridCells = int64_t{1} << 28;

// Whether the buffer must change to take the area at the resolution.
bool needsGrowth(const core::RectangleF& buffer, const core::Vector2f& resolution, const core::RectangleF& area,
                 const core::Vector2f& areaResolution);

// The new layout for a buffer that has to take the area: the old buffer's sides
// stay unless the area reaches or passes them. An empty buffer counts as
// (0, 0, 0, 0), so the first piece's grid also covers the world origin, unless
// that would pass the cap: then the grid is the piece and its margins. Empty
// when the grid would pass maxGridCells.
std::optional<GridLayout> plannedGrowth(const core::RectangleF& buffer, bool bufferEmpty,
                                        const core::RectangleF& area, const core::Vector2f& resolution);

} // namespace vemo::kairon::pilot_deck::detail
