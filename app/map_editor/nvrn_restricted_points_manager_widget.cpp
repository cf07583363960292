#include "map_editor/nvrn_restricted_points_manager_widget.h"

#include "controller/data_model/elevator_scheduling_points.h"
#include "map_editor/scheduling_point_names.h"

namespace vemo::kairon::pilot_deck {

bool NvrnRestrictedPointsManagerWidget::loadRestrictedArea(const features::artifact_provider::RectangleArea& area)
{
    if (area.usage != features::artifact_provider::ArtifactUsage::RestrictedArea) return false;
    std::vector<core::Location> stored;
    points_.clear();
    if (readRestrictedPoints(area.metadata, stored))
        for (const auto& location : stored) points_.push_back(QPointF(location.x, location.y));
    clear();
    for (int i = 0; i < points_.size(); ++i) addItem(schedulingPointOrdinal(i));
    return true;
}

void NvrnRestrictedPointsManagerWidget::onMouseRealPosModify(int, int, QPointF)
{
    // Map clicks place nothing in this list (see the header).
}

} // namespace vemo::kairon::pilot_deck
