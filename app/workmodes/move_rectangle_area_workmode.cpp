/*
 * Edits a rectangle area through the workspace's highlighted area items, which carry the edit from
 * one mouse event to the next. The press reads the robot's areas, stores the grab and highlights
 * the area it hit; drag steps replace the highlighted items; the release reads the result back
 * from them. The robot's own data is only read here, so an edit takes hold only through the
 * callback. setMovedCallback must come before the press, since without a callback nothing is
 * grabbed.
 */
#include "workmodes/move_rectangle_area_workmode.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/robots/robot.h"
#include "workmodes/select_workmodes.h"

namespace vemo::kairon::pilot_deck {
namespace {

constexpr int32_t maintenanceAreas = static_cast<int32_t>(features::artifact_provider::ArtifactUsage::MaintenanceArea);

} // namespace

MoveRectangleAreaWorkmode::MoveRectangleAreaWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace,
                                                     std::string owner)
    : OwnedWorkmode(workspace, std::move(owner))
{
}

void MoveRectangleAreaWorkmode::setMovedCallback(int32_t kind, boost::function<void(const RectangleArea&)> callback)
{
    kind_ = kind;
    callback_ = std::move(callback);
}

void MoveRectangleAreaWorkmode::activate()
{
    if (const auto workspace = this->workspace()) workspace->setCursorShape(WorkspaceCursor::SizeAll);
}

// Select mode still on the stack gets its cross cursor back. The callback is dropped even when the
// workspace is gone, so setMovedCallback is needed again before the next use.
void MoveRectangleAreaWorkmode::deactivate()
{
    if (const auto workspace = this->workspace()) {
        workspace->clearAreaItems();
        workspace->setCursorShape(workspace->findWorkmode(SelectRectangleAreaWorkmode::workmodeId)
                                      ? WorkspaceCursor::Cross
                                      : WorkspaceCursor::Arrow);
    }
    OwnedWorkmode::deactivate();
    callback_.clear();
}

bool MoveRectangleAreaWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    press_ = QPoint(event.x, event.y);
    // Reset before the early returns, so a press that finds no area leaves no old handle for the
    // drag to act on.
    grab_ = AreaGrab();
    const auto workspace = this->workspace();
    if (!callback_ || !workspace) return true;
    MapPoint at;
    if (!workspace->screenToMap(press_, at)) return true;
    const boost::shared_ptr<Robot> robot = workspace->selectedRobot();
    const IRobotData* data = robot ? robot->getRobotData() : nullptr;
    if (!data) return true;
    for (const RectangleArea& area : data->getRectangleAreas(kind_)) {
        grab_ = hitArea(area.rect, core::Vector2f(at.x, at.y));
        // A miss also stores None in grab_, so if no area is hit the loop ends with nothing
        // grabbed. The highlighted items then stay as they were.
        if (grab_.handle == AreaHandle::None) continue;
        workspace->clearAreaItems();
        workspace->addAreaItem(static_cast<int32_t>(area.usage), area);
        break;
    }
    return true;
}

bool MoveRectangleAreaWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    MapPoint now;
    MapPoint before;
    // Both pixels go through the view as it is now, so the difference is the pointer's own step in
    // metres: from (2.4, 1.0) to (2.5, 1.0) gives (0.1, 0). If either pixel has no map point, the
    // step is dropped.
    if (!workspace->screenToMap(QPoint(event.x, event.y), now) ||
        !workspace->screenToMap(QPoint(event.previousX, event.previousY), before))
        return false;
    if (grab_.handle == AreaHandle::None) return true;
    const core::Vector2f step(now.x - before.x, now.y - before.y);
    std::vector<RectangleArea> areas;
    workspace->areaItemsOfKind(kind_, areas);
    const AreaGrab grab = grab_;
    for (RectangleArea area : areas) {
        // Each area takes the step from the grab as it was before this step.
        grab_ = grab;
        area.rect = dragArea(area.rect, grab_, step, kind_ == maintenanceAreas);
        // The loop runs over its own list of areas, so items can be taken out and put back
        // meanwhile. Removing first keeps the old shape from staying beside the new one.
        workspace->removeAreaItem(area);
        workspace->addAreaItem(static_cast<int32_t>(area.usage), area);
    }
    return true;
}

bool MoveRectangleAreaWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    std::vector<RectangleArea> areas;
    workspace->areaItemsOfKind(kind_, areas);
    // Copied because the callback may lead to deactivate, which clears callback_ while the call is
    // still running.
    const auto callback = callback_;
    if (callback && !areas.empty()) callback(areas.front());
    return true;
}

} // namespace vemo::kairon::pilot_deck
