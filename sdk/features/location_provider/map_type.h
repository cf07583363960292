// The four kinds of map content, told apart in map packages, JSON forms and
// the composite map file. Plain value.
#pragma once

#include <cstdint>

namespace vemo::features::location_provider {

enum class MapType : int32_t {
    Bitmap = 0,
    Points = 1,
    ImageFeatures = 2,
    RectangleArea = 3,
};

} // namespace vemo::features::location_provider
