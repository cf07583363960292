/*
 * Draws from the press corner to the cursor: each drag event clears the previous preview and adds
 * a fresh one, and the release clears it, ends the drawing and reports the final shape. Both
 * handlers decline an event they are not armed for, or one that comes after the workspace is gone.
 */
#include "workmodes/box_drawing_workmodes.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

MapPoint eventPoint(const WorkmodeMouseEvent& event)
{
    return MapPoint{event.mapX, event.mapY};
}

} // namespace

CreateRectangleWorkmode::CreateRectangleWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace,
                                                 std::string owner)
    : DrawingWorkmode(workspace, std::move(owner), 1, 0xFFA60909)
{
}

std::vector<core::Line> CreateRectangleWorkmode::sides(const MapPoint& a, const MapPoint& b)
{
    // Sorting makes the result independent of the drag direction: corners (5, 1) and (2, 4) give x
    // 2 to 5 and y 1 to 4, with the first side from (2, 1) to (2, 4).
    const float minX = std::min(a.x, b.x);
    const float maxX = std::max(a.x, b.x);
    const float minY = std::min(a.y, b.y);
    const float maxY = std::max(a.y, b.y);
    return {core::Line{minX, minY, minX, maxY, 0}, core::Line{minX, maxY, maxX, maxY, 0},
            core::Line{maxX, maxY, maxX, minY, 0}, core::Line{maxX, minY, minX, minY, 0}};
}

bool CreateRectangleWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    // The local hides the member function of the same name, hence the explicit this.
    const auto workspace = this->workspace();
    if (!armedFor(event) || !workspace) return false;
    // Off the map the drag is still taken, and the last preview stays up.
    if (!event.mapValid) return true;
    workspace->clearSelection();
    for (const core::Line& side : sides(start(), eventPoint(event)))
        workspace->addSelection(side, kind(), colour(), true);
    return true;
}

bool CreateRectangleWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    const auto workspace = this->workspace();
    if (!armedFor(event) || !workspace) return false;
    workspace->clearSelection();
    // start() is read after endDrawing has run, so ending a drawing must leave the press corner
    // readable.
    if (endDrawing(event)) report(sides(start(), eventPoint(event)));
    return true;
}

CreateBoxWorkmode::CreateBoxWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, std::string owner)
    : DrawingWorkmode(workspace, std::move(owner), 3, 0xFFFF0000)
{
}

core::RectangleF CreateBoxWorkmode::box(const MapPoint& a, const MapPoint& b)
{
    const float minX = std::min(a.x, b.x);
    const float minY = std::min(a.y, b.y);
    return core::RectangleF(minX, minY, std::max(a.x, b.x) - minX, std::max(a.y, b.y) - minY);
}

// A box at (1, 2), 4 wide and 2 high, gives half 1 and cy 3, so the centre line runs from (1, 3)
// to (5, 3) with half width 1. It runs along x even when the box is taller than wide.
features::artifact_provider::RectangleArea CreateBoxWorkmode::boxArea(const core::RectangleF& box, int32_t usage)
{
    const float half = box.height / 2;
    const float cy = box.y + half;
    return features::artifact_provider::RectangleArea(
        0, core::OrientedRect(box.x, cy, box.x + box.width, cy, half),
        static_cast<features::artifact_provider::ArtifactUsage>(usage));
}

bool CreateBoxWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    const auto workspace = this->workspace();
    if (!armedFor(event) || !workspace) return false;
    if (!event.mapValid) return true;
    workspace->clearAreaItems();
    // The kind serves twice, as the item's kind and as the area's usage.
    workspace->addAreaItem(kind(), boxArea(box(start(), eventPoint(event)), kind()));
    return true;
}

bool CreateBoxWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    const auto workspace = this->workspace();
    if (!armedFor(event) || !workspace) return false;
    workspace->clearAreaItems();
    // Called before the callback check, so the drawing ends even when the release is then passed
    // on.
    const bool onMap = endDrawing(event);
    if (!hasCallback()) return false;
    if (onMap) report(box(start(), eventPoint(event)));
    return true;
}

} // namespace vemo::kairon::pilot_deck
