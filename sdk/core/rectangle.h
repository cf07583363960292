// The map's axis-aligned rectangles: RectangleF in metres for areas and map
// extents, RectangleI in cells for cell windows. Plain values, any thread.
#pragma once

#include "core/detail/rectangle.h"
#include "system/codec/json_codec.h"

#include <Eigen/Core>

namespace vemo::core {

using RectangleF = detail::_Rectangle<Eigen::Matrix<float, 2, 1>>;
using RectangleI = detail::_Rectangle<Eigen::Matrix<int, 2, 1>>;

} // namespace vemo::core

// Written as {"x", "y", "width", "height"}; the decoder also takes
// {"min_x", "min_y", "max_x", "max_y"} when "x" is absent, null or empty.
VEMO_DECLARE_JSON_CODEC(vemo::core::RectangleF)
VEMO_DECLARE_JSON_CODEC(vemo::core::RectangleI)
