/*
 * Turns left drags into line geometry through the base's drawing cycle. Drag and release first ask
 * armedFor and need a live workspace; failing either, they return false and change nothing.
 * Previews live in the workspace's selection, so a release clears that first and then reports only
 * if endDrawing agrees. The straight line needs just the start point and the current event, while
 * the curve keeps its segments from the last drag step for the release.
 */
#include "workmodes/line_drawing_workmodes.h"

namespace vemo::kairon::pilot_deck {

CreateLineWorkmode::CreateLineWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, std::string owner)
    : DrawingWorkmode(workspace, std::move(owner), 0, 0xFF000000)
{
}

core::Line CreateLineWorkmode::lineTo(const WorkmodeMouseEvent& event) const
{
    return core::Line{start().x, start().y, event.mapX, event.mapY, 0};
}

bool CreateLineWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    const auto workspace = this->workspace();
    if (!armedFor(event) || !workspace) return false;
    const float dx = event.mapX - start().x;
    const float dy = event.mapY - start().y;
    // Below 5 cm or off the map the selection is not touched, so a preview already shown stays. A
    // 0.04 m drag gives 0.0016 and shows nothing new; 0.06 m gives 0.0036 and redraws.
    if (event.mapValid && dx * dx + dy * dy >= previewLength2) {
        workspace->clearSelection();
        workspace->addSelection(lineTo(event), kind(), colour(), true);
    }
    return true;
}

bool CreateLineWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    const auto workspace = this->workspace();
    if (!armedFor(event) || !workspace) return false;
    workspace->clearSelection();
    if (endDrawing(event)) report(lineTo(event));
    return true;
}

CreateCurveWorkmode::CreateCurveWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, std::string owner)
    : DrawingWorkmode(workspace, std::move(owner), 1, 0xFFA60909)
{
}

bool CreateCurveWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    // Emptied before the base sees the press, so a release without a drag cannot report the
    // previous curve.
    segments_.clear();
    return DrawingWorkmode::onMousePress(event);
}

std::vector<core::Line> CreateCurveWorkmode::segmentTrail(const WorkmodeDragTrail& trail)
{
    std::vector<core::Line> segments;
    const WorkmodeMouseEvent* anchor = nullptr;
    for (const WorkmodeMouseEvent& point : trail) {
        if (!point.mapValid) continue;
        if (anchor == nullptr) {
            anchor = &point;
            continue;
        }
        const double dx = point.mapX - anchor->mapX;
        const double dy = point.mapY - anchor->mapY;
        // Too close to the anchor: the point is dropped and the anchor stays, so short steps add
        // up. With x at 0, 0.15, 0.3 and 0.4 on one row, 0.15 is skipped, 0.3 closes a segment
        // from 0, and 0.4 is left out as an unfinished tail.
        if (dx * dx + dy * dy < segmentLength2) continue;
        segments.push_back(core::Line{anchor->mapX, anchor->mapY, point.mapX, point.mapY, 0});
        anchor = &point;
    }
    return segments;
}

bool CreateCurveWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail)
{
    const auto workspace = this->workspace();
    if (!armedFor(event) || !workspace) return false;
    workspace->clearSelection();
    // Cut anew from the whole trail at each step, so the preview and the later report hold the
    // same vertices.
    segments_ = segmentTrail(trail);
    for (const core::Line& segment : segments_) workspace->addSelection(segment, kind(), colour(), true);
    return true;
}

bool CreateCurveWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    const auto workspace = this->workspace();
    if (!armedFor(event) || !workspace) return false;
    workspace->clearSelection();
    // Taken out of the member before reporting, so the callback runs with segments_ already empty.
    const std::vector<core::Line> segments = std::move(segments_);
    segments_.clear();
    if (endDrawing(event)) report(segments);
    return true;
}

} // namespace vemo::kairon::pilot_deck
