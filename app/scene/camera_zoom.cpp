/*
 * Converts between camera distance and whole zoom levels, rounding to the nearest, so a round trip
 * can shift the distance.
 */
#include "scene/camera_zoom.h"

#include <cmath>

namespace vemo::gui::detail::irrhelper {

int zoomLevelOfDistance(float distance)
{
    // 4 m gives floor(2.5 - 0.5) = 2.
    if (distance <= 10)
        return static_cast<int>(std::floor(static_cast<float>(10.0 / distance - 1 + 0.5)));
    return -static_cast<int>(std::floor(static_cast<float>(distance / 10.0 - 1 + 0.5)));
}

float distanceOfZoomLevel(int level)
{
    if (level > 0)
        return 10.0f / static_cast<float>(level + 1);
    if (level == 0)
        return 10.0f;
    return 10.0f * static_cast<float>(1 - level);
}

} // namespace vemo::gui::detail::irrhelper
