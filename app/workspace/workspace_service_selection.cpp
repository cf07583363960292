// The workspace's overlay shapes, line selection and selected areas.
#include "workspace/workspace_service.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/workspace/i_workspace_view.h"
#include "workmodes/selection_kind.h"

namespace vemo::kairon::pilot_deck {

// Passes the workspace's overlay, selection and area calls on to three holders, overlay_,
// selection_ and areas_, and supplies what the callers leave out. Where a call here marks the
// view's overlay dirty, it does so after the holder has changed, so a repaint finds the new
// shapes. Adding takes the line or area from the caller, whereas a refresh gets just a kind or
// usage and reads the robot's current data through the view.
void WorkspaceService::addOverlayRect(const OverlayRect& rect)
{
    overlay_.addRect(rect);
    view_->markOverlayDirty();
}

void WorkspaceService::clearOverlayRects()
{
    overlay_.clearRects();
    view_->markOverlayDirty();
}

void WorkspaceService::addOverlayPolyline(const OverlayPolyline& polyline)
{
    overlay_.addPolyline(polyline);
    view_->markOverlayDirty();
}

void WorkspaceService::clearOverlayPolylines()
{
    overlay_.clearPolylines();
    view_->markOverlayDirty();
}

void WorkspaceService::addSelection(core::Line line, int32_t kind, uint32_t argb, bool toggle)
{
    selection_.add(line, kind, argb, toggle);
}

void WorkspaceService::removeSelection(int32_t kind, int32_t lineId)
{
    selection_.remove(kind, lineId);
}

std::vector<core::Line> WorkspaceService::selectionOfKind(int32_t kind)
{
    return selection_.ofKind(kind);
}

void WorkspaceService::clearSelection()
{
    selection_.clear();
}

void WorkspaceService::refreshSelection(int32_t kind)
{
    selection_.refresh(kind, currentLines(kind));
}

// Returns a reference, so the fallback has to outlive the call: a static empty vector serves both
// a view without robot data and a kind other than Walls or Tracks. refreshSelection therefore
// needs no null check of its own.
const std::vector<core::Line>& WorkspaceService::currentLines(int32_t kind) const
{
    static const std::vector<core::Line> none;
    const IRobotData* data = view_->robotData();
    if (!data) return none;
    if (kind == SelectionKind::Walls) return data->getVirtualWalls();
    if (kind == SelectionKind::Tracks) return data->getVirtualTracks();
    return none;
}

uint32_t WorkspaceService::selectionColour(int32_t kind, int32_t lineId) const
{
    return selection_.colour(kind, lineId);
}

void WorkspaceService::addAreaItem(int32_t usage, const RectangleArea& area)
{
    areas_.add(usage, area);
    view_->markOverlayDirty();
}

void WorkspaceService::areaItemsOfKind(int32_t usage, std::vector<RectangleArea>& out)
{
    areas_.appendOfKind(usage, out);
}

void WorkspaceService::refreshAreaItems(int32_t usage)
{
    const IRobotData* data = view_->robotData();
    // Without robot data the refresh still runs, against an empty list.
    areas_.refresh(usage, data ? data->getRectangleAreas(usage) : std::vector<RectangleArea>());
}

void WorkspaceService::removeAreaItem(const RectangleArea& area)
{
    areas_.remove(area.id);
}

void WorkspaceService::clearAreaItems()
{
    areas_.clear();
    view_->markOverlayDirty();
}

} // namespace vemo::kairon::pilot_deck
