#include "workmodes/set_way_point_workmode.h"

#include "actions/move_action.h"
#include "commands/motion_commands.h"
#include "core/location.h"
#include "controller/i_robot_controller.h"
#include "features/motion_planner/move_option_flag.h"
#include "features/motion_planner/move_options.h"
#include "workmodes/uncheck_owner_command.h"
#include "workspace/workspace_service.h"

#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr uint32_t strokeColour = 0xFF000000;
constexpr float strokeWidth = 2.0f;
// How far the first point may drift from under its pixel before the stroke is re-projected, metres.
constexpr float driftTolerance = 0.0005f;

features::motion_planner::MoveOptions wayPointOptions()
{
    namespace motion = features::motion_planner;
    return motion::MoveOptions(
        0, motion::MOVE_OPTION_APPENDING | motion::MOVE_OPTION_MILESTONE | motion::MOVE_OPTION_PRECISE);
}

} // namespace

SetWayPointWorkmode::SetWayPointWorkmode(const boost::shared_ptr<WorkspaceService>& workspace)
    : workspace_(workspace)
{
}

void SetWayPointWorkmode::deactivate()
{
    if (const auto workspace = workspace_.lock())
        uncheckOwnerCommand(*workspace->context(), SetWayPointCommand::commandId);
}

bool SetWayPointWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    press_ = QPoint(event.x, event.y);
    pixels_.clear();
    points_.clear();
    consumed_ = 0;
    return true;
}

bool SetWayPointWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = workspace_.lock();
    if (!workspace) return false;
    if (!(event.buttons & WorkmodeMouseButton::Right)) {
        for (size_t i = consumed_; i < trail.size(); ++i) {
            if (!trail[i].mapValid) continue;
            pixels_.emplace_back(trail[i].x, trail[i].y);
            points_.push_back(MapPoint{trail[i].mapX, trail[i].mapY});
        }
    }
    followView(*workspace);
    consumed_ = trail.size();
    workspace->clearOverlayPolylines();
    workspace->addOverlayPolyline(OverlayPolyline{strokeColour, strokeWidth, pixels_});
    return true;
}

void SetWayPointWorkmode::followView(WorkspaceService& workspace)
{
    if (points_.empty()) return;
    MapPoint under;
    if (!workspace.screenToMap(pixels_.front(), under)) return;
    if (std::fabs(under.x - points_.front().x) <= driftTolerance &&
        std::fabs(under.y - points_.front().y) <= driftTolerance)
        return;
    for (size_t i = 0; i < points_.size(); ++i) workspace.mapToScreen(points_[i], pixels_[i]);
}

bool SetWayPointWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = workspace_.lock();
    if (!workspace) return false;
    const std::shared_ptr<IRobotController> controller = workspace->selectedRobotController();
    if (points_.empty() && QPoint(event.x, event.y) == press_) {
        if (controller && event.mapValid)
            controller->moveToLocation(core::Location{event.mapX, event.mapY, 0.0}, wayPointOptions());
        return true;
    }
    if (controller && !points_.empty()) {
        std::vector<core::Location> wayPoints;
        for (const MapPoint& point : thinStroke(points_)) wayPoints.push_back(core::Location{point.x, point.y, 0.0});
        controller->moveTo(wayPoints, wayPointOptions());
    }
    endStroke(*workspace);
    return true;
}

void SetWayPointWorkmode::endStroke(WorkspaceService& workspace)
{
    workspace.clearOverlayPolylines();
    pixels_.clear();
    points_.clear();
    consumed_ = 0;
}

std::vector<MapPoint> SetWayPointWorkmode::thinStroke(const std::vector<MapPoint>& stroke)
{
    std::vector<MapPoint> taken;
    for (const MapPoint& point : stroke) {
        if (!taken.empty()) {
            const float dx = point.x - taken.back().x;
            const float dy = point.y - taken.back().y;
            if (dx * dx + dy * dy <= spacing * spacing) continue;
        }
        taken.push_back(point);
    }
    return taken;
}

} // namespace vemo::kairon::pilot_deck
