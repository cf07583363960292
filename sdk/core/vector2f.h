// The 2-D float vector of points and directions on the map, and the JSON
// codecs of the small Eigen vectors. Plain values, any thread.
#pragma once

#include "core/eigen_json.h"

namespace vemo::core {

using Vector2f = Eigen::Matrix<float, 2, 1>;

} // namespace vemo::core
