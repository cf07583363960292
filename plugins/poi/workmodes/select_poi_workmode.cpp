/*
 * Draws a rubber band from the last left press to the mouse and turns it into a set of POI ids on
 * release. The press position comes from the base class's press handler, so both mouse handlers
 * here depend on it. Drag and release need a workspace and pass the event on without one.
 */
#include "poi/workmodes/select_poi_workmode.h"

#include "poi/layer/poi_layer.h"
#include "poi/plugin/poi_plugin.h"
#include "poi/workmodes/poi_workmode_ids.h"
#include "host_api/workspace/i_workspace.h"

#include <cstdlib>
#include <set>

namespace vemo::kairon::pilot_deck {

std::string SelectPoiWorkmode::id() const
{
    return poi_ids::selectWorkmode;
}

void SelectPoiWorkmode::activate()
{
    setCursor(WorkspaceCursor::Cross);
}

void SelectPoiWorkmode::deactivate()
{
    plugin_->clearSelectedPois();
    if (const auto space = plugin_->workspace()) space->clearOverlayRects();
    setCursor(WorkspaceCursor::Arrow);
    uncheck(poi_ids::selectCommand);
}

bool SelectPoiWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    const auto space = plugin_->workspace();
    if (!isLeft(event) || !space) return false;
    // Takes away the band of the previous drag event, so that one band shows at a time.
    space->clearOverlayRects();
    OverlayRect band;
    band.penColor = bandPen;
    band.penWidth = 1.0f;
    band.brushColor = bandFill;
    band.x = static_cast<float>(std::min(press_.x(), event.x));
    // The overlay takes the larger widget y, while the QRect in the release handler takes the
    // smaller. A drag from y 40 to 100 gives 100 with height 60 here, and top 40 with height 60
    // there.
    band.y = static_cast<float>(std::max(press_.y(), event.y));
    band.width = static_cast<float>(std::abs(event.x - press_.x()));
    band.height = static_cast<float>(std::abs(event.y - press_.y()));
    space->addOverlayRect(band);
    return true;
}

bool SelectPoiWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    const auto space = plugin_->workspace();
    if (!isLeft(event) || !space) return false;
    space->clearOverlayRects();
    const QRect band(std::min(press_.x(), event.x), std::min(press_.y(), event.y), std::abs(event.x - press_.x()),
                     std::abs(event.y - press_.y()));
    std::set<std::string> ids;
    if (const auto& layer = plugin_->getLayer()) {
        layer->poisInRect(&ids, band);
        // A click takes the POI whose icon is drawn under the pointer, in any view.
        std::string under;
        // A click leaves a band of zero width and height, hence the separate hit test. The set
        // keeps a POI found both ways from counting twice.
        if (isClick(event) && layer->poiAt(&under, QPoint(event.x, event.y))) ids.insert(under);
    }
    plugin_->selectPois(ids, false);
    return true;
}

} // namespace vemo::kairon::pilot_deck
