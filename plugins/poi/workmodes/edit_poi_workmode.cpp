/*
 * Hit-tests the mouse position against the POI layer, to highlight on a move and to act on a
 * click. The flag fixed at construction decides what a click does and which command is unchecked
 * on leaving.
 */
#include "poi/workmodes/edit_poi_workmode.h"

#include "poi/layer/poi_layer.h"
#include "poi/plugin/poi_plugin.h"
#include "poi/workmodes/poi_workmode_ids.h"

namespace vemo::kairon::pilot_deck {

std::string EditPoiWorkmode::id() const
{
    return poi_ids::editWorkmode;
}

void EditPoiWorkmode::deactivate()
{
    // A null position is how the highlight is taken away.
    if (const auto& layer = plugin_->getLayer()) layer->highlightPoiAt(nullptr);
    uncheck(byCurrentPosition_ ? poi_ids::editByPositionCommand : poi_ids::editCommand);
}

bool EditPoiWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    const auto& layer = plugin_->getLayer();
    std::string poi;
    // A click that hits no POI is passed on, not consumed.
    if (!isClick(event) || !layer || !layer->poiAt(&poi, QPoint(event.x, event.y))) return false;
    if (byCurrentPosition_) {
        plugin_->movePoiToRobotPose(poi);
    } else {
        plugin_->requestEditPoi(poi);
    }
    return true;
}

bool EditPoiWorkmode::onMouseMove(const WorkmodeMouseEvent& event)
{
    if (const auto& layer = plugin_->getLayer()) {
        const QPoint at(event.x, event.y);
        layer->highlightPoiAt(&at);
    }
    // Hovering only draws, so the move stays available to others.
    return false;
}

} // namespace vemo::kairon::pilot_deck
