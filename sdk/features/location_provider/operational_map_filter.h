// Cleans a bitmap map in a band around each of a list of tracks: the kind-60
// operational map is the explore map after this filter. Called by the location
// provider on the caller's thread; the map must not be shared with other
// threads meanwhile.
#pragma once

#include "core/line.h"
#include "features/location_provider/map.h"

#include <cstdint>
#include <vector>

namespace vemo::features::location_provider {

// Cells (signed log-odds) whose centre lies within `expandRadius` metres of a
// line take the value of the window filter that `mode` names (0 median, 1
// minimum then maximum, any other the thresholded median that fills free cells
// among occupied ones) over a (2 × windowSize + 1)² window; those also within
// `forcePurgeRadius` of any line (when it is above 0) become 127; all others
// keep their value. A negative or even window size filters nothing.
// The map is rewritten in place (every handle sees it) with timestamp 0.
// No lines: true, map untouched. False, map untouched: not a bitmap map, a
// cell count other than columns × rows, or a resolution that is not positive.
bool applyOperationalMapFilter(const std::vector<core::Line>& lines, const Map& map, int32_t windowSize,
                               float expandRadius, float forcePurgeRadius, int32_t mode);

} // namespace vemo::features::location_provider
