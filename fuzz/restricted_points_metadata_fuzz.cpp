// A restricted area's scheduling points as a map file carries them in its
// metadata: any text loads some points or none, every point is finite, and a
// list written back reads the same again.
#include "host_api/controller/data_model/elevator_scheduling_points.h"
#include "core/metadata_json.h"
#include "map_editor/nvrn_restricted_points_manager_widget.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using vemo::kairon::pilot_deck::NvrnRestrictedPointsManagerWidget;
    vemo::core::Metadata metadata;
    metadata[vemo::kairon::pilot_deck::restrictedSchedulingPointsKey] =
        std::string(reinterpret_cast<const char*>(data), size);
    const QList<QPointF> points = NvrnRestrictedPointsManagerWidget::readAreaPoints(metadata);

    std::vector<vemo::core::Vector2f> stored;
    for (const QPointF& point : points) stored.push_back({float(point.x()), float(point.y())});
    vemo::core::Metadata again;
    vemo::core::setJsonPoints(again, vemo::kairon::pilot_deck::restrictedSchedulingPointsKey, stored);
    const QList<QPointF> reread = NvrnRestrictedPointsManagerWidget::readAreaPoints(again);
    if (reread.size() != points.size()) __builtin_trap();
    for (int i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].x()) || !std::isfinite(points[i].y()) || reread[i] != points[i])
            __builtin_trap();
    }
    return 0;
}
