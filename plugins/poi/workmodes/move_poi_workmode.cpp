/*
 * Shifts the selected POIs along with the left drag and hands them to the plug-in on release. A
 * press records the starting map position, and each drag event moves the selection by the distance
 * since the previous event. This press handler replaces the base one and leaves press_ and
 * pressed_ alone, so isClick cannot be used here.
 */
#include "poi/workmodes/move_poi_workmode.h"

#include "poi/plugin/poi_plugin.h"
#include "poi/workmodes/poi_workmode_ids.h"

namespace vemo::kairon::pilot_deck {

std::string MovePoiWorkmode::id() const
{
    return poi_ids::moveWorkmode;
}

void MovePoiWorkmode::activate()
{
    dragging_ = false;
    setCursor(WorkspaceCursor::SizeAll);
}

void MovePoiWorkmode::deactivate()
{
    uncheck(poi_ids::moveCommand);
    // With the select workmode still active, its cross cursor has to come back instead of the
    // arrow.
    setCursor(plugin_->isSelectPoiWorkmodeActive() ? WorkspaceCursor::Cross : WorkspaceCursor::Arrow);
}

bool MovePoiWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (!isLeft(event)) return false;
    dragging_ = true;
    lastX_ = event.mapX;
    lastY_ = event.mapY;
    return true;
}

bool MovePoiWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    if (!isLeft(event) || !dragging_ || !plugin_->workspace()) return false;
    const float dx = event.mapX - lastX_;
    const float dy = event.mapY - lastY_;
    for (auto& selected : plugin_->selectedPois()) {
        selected.second.pose.x += dx;
        selected.second.pose.y += dy;
    }
    // The next offset counts from here. Dragging x from 2.0 over 2.5 to 3.25 adds 0.5, then 0.75;
    // keeping the start would add 0.5 and then 1.25.
    lastX_ = event.mapX;
    lastY_ = event.mapY;
    return true;
}

bool MovePoiWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (!isLeft(event) || !plugin_->workspace()) return false;
    if (dragging_) {
        dragging_ = false;
        // Ends this workmode: nothing of it is touched afterwards.
        plugin_->applySelectedPois();
    }
    return true;
}

} // namespace vemo::kairon::pilot_deck
