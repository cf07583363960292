/*
 * Turns a left drag into a map box and asks the selected robot's controller to erase the home
 * docks in it. The press stores only a pixel, each drag redraws the band from it, and the release
 * converts it to a map point, so the box follows the camera as it is at the release.
 */
#include "workmodes/erase_home_dock_workmode.h"

#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/robots/robot.h"
#include "workmodes/rubber_band.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {

EraseHomeDockWorkmode::EraseHomeDockWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace)
    : OwnedWorkmode(workspace, ownerId)
{
}

void EraseHomeDockWorkmode::deactivate()
{
    // The workspace may be gone already; the base class is deactivated either way.
    if (const auto workspace = this->workspace()) {
        workspace->clearOverlayRects();
        workspace->clearSelection();
        workspace->setCursorShape(WorkspaceCursor::Arrow);
    }
    OwnedWorkmode::deactivate();
}

bool EraseHomeDockWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    anchor_ = QPoint(event.x, event.y);
    return true;
}

bool EraseHomeDockWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    const auto workspace = this->workspace();
    if (!workspace) return false;
    // Removes the band of the previous drag event, so that bands do not pile up.
    workspace->clearOverlayRects();
    workspace->addOverlayRect(rubberBand(anchor_, QPoint(event.x, event.y)));
    return true;
}

bool EraseHomeDockWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    // Comes before the checks below, so the band also goes when no robot is selected.
    workspace->clearOverlayRects();
    const boost::shared_ptr<Robot> robot = workspace->selectedRobot();
    const auto controller = robot ? robot->getController() : nullptr;
    IRobotData* data = robot ? robot->getRobotData() : nullptr;
    if (!controller || !data) return false;
    MapPoint anchor;
    // Both corners must lie on the map; otherwise the release is taken but nothing is erased.
    if (!event.mapValid || !workspace->screenToMap(anchor_, anchor)) return true;
    const float minX = std::min(anchor.x, event.mapX);
    const float minY = std::min(anchor.y, event.mapY);
    const float maxX = minX + std::abs(anchor.x - event.mapX);
    const float maxY = minY + std::abs(anchor.y - event.mapY);
    for (const core::PoseEntry& dock : data->getHomeDocks()) {
        const float x = static_cast<float>(dock.pose.x);
        const float y = static_cast<float>(dock.pose.y);
        // Upper bounds are excluded: a drag from x = 2 to x = 5 takes a dock at 2 but not one at
        // 5, and a box without width or height holds none.
        if (minX <= x && x < maxX && minY <= y && y < maxY) controller->eraseHomeDock(dock);
    }
    return true;
}

} // namespace vemo::kairon::pilot_deck
