#include "workmodes/line_drawing_workmodes.h"

namespace vemo::kairon::pilot_deck {

bool pressPoint(WorkspaceService& workspace, const WorkmodeMouseEvent& event, MapPoint& point)
{
    return workspace.screenToMap(QPoint(event.x, event.y), point);
}

CreateLineWorkmode::CreateLineWorkmode(const boost::shared_ptr<WorkspaceService>& workspace, std::string owner)
    : OwnedWorkmode(workspace, std::move(owner))
{
}

core::Line CreateLineWorkmode::lineTo(const WorkmodeMouseEvent& event) const
{
    return core::Line{start_.x, start_.y, event.mapX, event.mapY, 0};
}

bool CreateLineWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    armed_ = workspace && pressPoint(*workspace, event, start_);
    return armed_;
}

bool CreateLineWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    if (event.button != WorkmodeMouseButton::Left || !armed_) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    const float dx = event.mapX - start_.x;
    const float dy = event.mapY - start_.y;
    if (event.mapValid && dx * dx + dy * dy >= previewLength2) {
        workspace->clearSelection();
        workspace->addSelection(lineTo(event), kind_, colour_, true);
    }
    return true;
}

bool CreateLineWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left || !armed_) return false;
    armed_ = false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    workspace->clearSelection();
    // A copy: the callback may replace itself or reset the stack.
    const auto callback = callback_;
    if (event.mapValid && callback) callback(lineTo(event));
    return true;
}

CreateCurveWorkmode::CreateCurveWorkmode(const boost::shared_ptr<WorkspaceService>& workspace, std::string owner)
    : OwnedWorkmode(workspace, std::move(owner))
{
}

bool CreateCurveWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    MapPoint ignored;
    armed_ = workspace && pressPoint(*workspace, event, ignored);
    segments_.clear();
    return armed_;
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
        if (dx * dx + dy * dy < segmentLength2) continue;
        segments.push_back(core::Line{anchor->mapX, anchor->mapY, point.mapX, point.mapY, 0});
        anchor = &point;
    }
    return segments;
}

bool CreateCurveWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail)
{
    if (event.button != WorkmodeMouseButton::Left || !armed_) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    workspace->clearSelection();
    segments_ = segmentTrail(trail);
    for (const core::Line& segment : segments_) workspace->addSelection(segment, kind_, colour_, true);
    return true;
}

bool CreateCurveWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left || !armed_) return false;
    armed_ = false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    workspace->clearSelection();
    const std::vector<core::Line> segments = std::move(segments_);
    segments_.clear();
    const auto callback = callback_;
    if (event.mapValid && callback) callback(segments);
    return true;
}

} // namespace vemo::kairon::pilot_deck
