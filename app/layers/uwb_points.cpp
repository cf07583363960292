/*
 * Copies each map point's id, x, y and circular error probability into the scene's marker type.
 */
#include "layers/uwb_points.h"

namespace vemo::kairon::pilot_deck {

std::vector<robot_platforms::kairon::gui::obj::UwbPoint> uwbPointsOf(
    const features::location_provider::PointsMap& map)
{
    std::vector<robot_platforms::kairon::gui::obj::UwbPoint> points;
    // A null handle returns before its point count or points are read.
    if (map.isNull()) return points;
    points.reserve(map.getPointCount());
    for (size_t i = 0; i < map.getPointCount(); ++i) {
        const features::location_provider::PointPDF& point = map.pointAt(i);
        points.push_back({point.id, point.location.x, point.location.y, point.circular_error_probability});
    }
    return points;
}

} // namespace vemo::kairon::pilot_deck
