#include "workmodes/box_drawing_workmodes.h"

#include "workmodes/line_drawing_workmodes.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

MapPoint eventPoint(const WorkmodeMouseEvent& event)
{
    return MapPoint{event.mapX, event.mapY};
}

} // namespace

CreateRectangleWorkmode::CreateRectangleWorkmode(const boost::shared_ptr<WorkspaceService>& workspace,
                                                 std::string owner)
    : OwnedWorkmode(workspace, std::move(owner))
{
}

std::vector<core::Line> CreateRectangleWorkmode::sides(const MapPoint& a, const MapPoint& b)
{
    const float minX = std::min(a.x, b.x);
    const float maxX = std::max(a.x, b.x);
    const float minY = std::min(a.y, b.y);
    const float maxY = std::max(a.y, b.y);
    return {core::Line{minX, minY, minX, maxY, 0}, core::Line{minX, maxY, maxX, maxY, 0},
            core::Line{maxX, maxY, maxX, minY, 0}, core::Line{maxX, minY, minX, minY, 0}};
}

bool CreateRectangleWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    armed_ = workspace && pressPoint(*workspace, event, start_);
    return armed_;
}

bool CreateRectangleWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    if (event.button != WorkmodeMouseButton::Left || !armed_) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    if (!event.mapValid) return true;
    workspace->clearSelection();
    for (const core::Line& side : sides(start_, eventPoint(event))) workspace->addSelection(side, kind_, colour_, true);
    return true;
}

bool CreateRectangleWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left || !armed_) return false;
    armed_ = false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    workspace->clearSelection();
    const auto callback = callback_;
    if (event.mapValid && callback) callback(sides(start_, eventPoint(event)));
    return true;
}

CreateBoxWorkmode::CreateBoxWorkmode(const boost::shared_ptr<WorkspaceService>& workspace, std::string owner)
    : OwnedWorkmode(workspace, std::move(owner))
{
}

core::RectangleF CreateBoxWorkmode::box(const MapPoint& a, const MapPoint& b)
{
    const float minX = std::min(a.x, b.x);
    const float minY = std::min(a.y, b.y);
    return core::RectangleF(minX, minY, std::max(a.x, b.x) - minX, std::max(a.y, b.y) - minY);
}

features::artifact_provider::RectangleArea CreateBoxWorkmode::boxArea(const core::RectangleF& box, int32_t usage)
{
    const float half = box.height / 2;
    const float cy = box.y + half;
    return features::artifact_provider::RectangleArea(
        0, core::OrientedRect(box.x, cy, box.x + box.width, cy, half),
        static_cast<features::artifact_provider::ArtifactUsage>(usage));
}

bool CreateBoxWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    armed_ = workspace && pressPoint(*workspace, event, start_);
    return armed_;
}

bool CreateBoxWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    if (event.button != WorkmodeMouseButton::Left || !armed_) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    if (!event.mapValid) return true;
    workspace->clearAreaItems();
    workspace->addAreaItem(kind_, boxArea(box(start_, eventPoint(event)), kind_));
    return true;
}

bool CreateBoxWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left || !armed_) return false;
    armed_ = false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    workspace->clearAreaItems();
    const auto callback = callback_;
    if (!callback) return false;
    if (event.mapValid) callback(box(start_, eventPoint(event)));
    return true;
}

} // namespace vemo::kairon::pilot_deck
