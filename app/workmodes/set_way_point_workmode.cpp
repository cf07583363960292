/*
 * Collects a left drag into a stroke and turns it into move commands at the release. The press
 * resets the stroke, each drag event adds trail points and redraws the line, and the release sends
 * either one location or the thinned stroke. Whether the stroke is empty decides between the two,
 * so the press must clear it first.
 */
#include "workmodes/set_way_point_workmode.h"

#include "actions/move_action.h"
#include "core/location.h"
#include "host_api/controller/i_robot_controller.h"
#include "features/motion_planner/move_option_flag.h"
#include "features/motion_planner/move_options.h"
#include "host_api/workmodes/uncheck_owner_command.h"
#include "workmodes/i_workmode_workspace.h"

#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr uint32_t strokeColour = 0xFF000000;
constexpr float strokeWidth = 2.0f;
// Clicks and strokes share these options, so both are appended to the running moves in the same
// way.
features::motion_planner::MoveOptions wayPointOptions()
{
    namespace motion = features::motion_planner;
    return motion::MoveOptions(
        0, motion::MOVE_OPTION_APPENDING | motion::MOVE_OPTION_MILESTONE | motion::MOVE_OPTION_PRECISE);
}

} // namespace

SetWayPointWorkmode::SetWayPointWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace)
    : workspace_(workspace)
{
}

void SetWayPointWorkmode::deactivate()
{
    if (const auto workspace = workspace_.lock())
        uncheckOwnerCommand(*workspace->context(), ownerId);
}

bool SetWayPointWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    press_ = QPoint(event.x, event.y);
    stroke_.clear();
    return true;
}

bool SetWayPointWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = workspace_.lock();
    if (!workspace) return false;
    stroke_.take(trail, event.buttons);
    // Runs after take so that the points just added are checked and re-projected together with the
    // older ones.
    stroke_.followView(*workspace);
    // Each drag event draws the whole stroke anew; without clearing first, the polylines would
    // pile up.
    workspace->clearOverlayPolylines();
    workspace->addOverlayPolyline(OverlayPolyline{strokeColour, strokeWidth, stroke_.pixels()});
    return true;
}

bool SetWayPointWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = workspace_.lock();
    if (!workspace) return false;
    const std::shared_ptr<IRobotController> controller = workspace->selectedRobotController();
    if (stroke_.empty() && QPoint(event.x, event.y) == press_) {
        // The release is consumed even when no controller is selected or the click is off the map.
        if (controller && event.mapValid)
            controller->moveToLocation(core::Location{event.mapX, event.mapY, 0.0}, wayPointOptions());
        return true;
    }
    if (controller && !stroke_.empty()) {
        std::vector<core::Location> wayPoints;
        // thinStroke keeps the first point, so a stroke that is not empty yields at least one way
        // point.
        for (const MapPoint& point : thinStroke(stroke_.points())) wayPoints.push_back(core::Location{point.x, point.y, 0.0});
        controller->moveTo(wayPoints, wayPointOptions());
    }
    endStroke(*workspace);
    return true;
}

void SetWayPointWorkmode::endStroke(IWorkmodeWorkspace& workspace)
{
    workspace.clearOverlayPolylines();
    stroke_.clear();
}

std::vector<MapPoint> SetWayPointWorkmode::thinStroke(const std::vector<MapPoint>& stroke)
{
    std::vector<MapPoint> taken;
    for (const MapPoint& point : stroke) {
        if (!taken.empty()) {
            const float dx = point.x - taken.back().x;
            const float dy = point.y - taken.back().y;
            // Compares squares to avoid a root, and a point at exactly the spacing is skipped.
            // Points at x = 0, 0.3, 0.5, 0.7 and 1.1 leave 0 and 0.7: the distance counts from the
            // last point taken, not from the previous one. The end of the stroke can therefore be
            // dropped.
            if (dx * dx + dy * dy <= spacing * spacing) continue;
        }
        taken.push_back(point);
    }
    return taken;
}

} // namespace vemo::kairon::pilot_deck
