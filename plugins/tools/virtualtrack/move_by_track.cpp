/*
 * Sends the robot along its tracks to a clicked map point, and provides the commands around that.
 * MoveByTrackCmd puts the workmode on the workspace or takes it off; the workmode turns a left
 * click into a moveTo request. ToggleVirtualTrackWithOACmd flips a flag in the robot data, which
 * the workmode reads at each release, so a change counts from the next click without the two
 * knowing each other.
 */
#include "tools/virtualtrack/move_by_track.h"

#include "actions/move_action.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "features/motion_planner/move_options.h"
#include "host_api/commands/request_follower.h"
#include "host_api/controller/controller.h"
#include "host_api/services/i_robot.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workspace/i_workspace.h"

#include <boost/make_shared.hpp>

#include <QCoreApplication>
#include <QPoint>

namespace vemo::kairon::pilot_deck {

MoveByTrackWorkmode::MoveByTrackWorkmode(boost::shared_ptr<VirtualTrackPlugin> plugin) : plugin_(std::move(plugin))
{
}

bool MoveByTrackWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    // Kept so that the release can tell a click from a drag.
    pressX_ = event.x;
    pressY_ = event.y;
    return true;
}

bool MoveByTrackWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    // The pixels must match exactly: a press at (200, 150) released at (201, 150) counts as a drag
    // and sends nothing.
    if (event.button != WorkmodeMouseButton::Left || event.x != pressX_ || event.y != pressY_) return false;
    const auto workspace = plugin_->workspace();
    MapPoint point;
    if (!workspace || !workspace->screenToMap(QPoint(event.x, event.y), point)) return false;
    features::motion_planner::MoveOptions options(1, trackFlags);
    // A bit test, so Shift counts even when other modifiers are held with it.
    if (event.modifiers & WorkmodeModifier::Shift) options.addFlag(appendingFlag);
    const IRobotData* data = plugin_->robotData();
    // Flag and mode change together; without robot data the options stay as built above.
    if (data && data->isTrackWithObstacleAvoidance()) {
        options.addFlag(avoidObstaclesFlag);
        options.mode = 2;
    }
    const auto robot = plugin_->selectedRobot();
    const auto controller = robot ? robot->getController() : nullptr;
    if (!controller) return false;
    const QString name = QCoreApplication::translate("MoveByTrack", "Navigate by Track");
    // Id and controller come from the same robot object, so they can't belong to two different
    // robots.
    followOperatorAction(robot->getId(), controller, name,
                         controller->moveTo({core::Location{point.x, point.y, 0}}, options),
                         [name](const std::exception& error) {
                             const FailureText failure = requestFailureText(error);
                             const QString text =
                                 QCoreApplication::translate("MoveByTrack", "The robot did not move along its tracks: %1");
                             showWarningMessage(nullptr, name, text.arg(failure.sentence), failure.details);
                         });
    // The workmode stays on the workspace, so further clicks can send further targets.
    return true;
}

MoveByTrackCmd::MoveByTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin)
    : TrackCommand(moveByTrackRow, TrackRule::tracksSupported, std::move(plugin))
{
}

bool MoveByTrackCmd::isChecked()
{
    // The state is read from the workspace rather than stored, so it stays right when something
    // else removes the workmode.
    const auto workspace = plugin().workspace();
    return workspace && workspace->findWorkmode(MoveByTrackWorkmode::workmodeId);
}

int MoveByTrackCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto workspace = plugin().workspace();
    if (!workspace) return 1;
    // Executing the command a second time ends the workmode.
    if (isChecked()) {
        workspace->removeWorkmode(MoveByTrackWorkmode::workmodeId);
        return 0;
    }
    // The reset has to come before the push, since afterwards it would act on the new workmode
    // too.
    workspace->resetWorkmodes();
    workspace->pushWorkmode(boost::make_shared<MoveByTrackWorkmode>(sharedPlugin()));
    return 0;
}

ToggleVirtualTrackWithOACmd::ToggleVirtualTrackWithOACmd(boost::shared_ptr<VirtualTrackPlugin> plugin)
    : TrackCommand(toggleTrackWithOARow, TrackRule::tracksSupported, std::move(plugin))
{
}

bool ToggleVirtualTrackWithOACmd::isChecked()
{
    // The stored check state is refreshed from the robot data at each query; without data the last
    // known state is returned.
    if (const IRobotData* data = plugin().robotData()) setChecked(data->isTrackWithObstacleAvoidance());
    return TrackCommand::isChecked();
}

int ToggleVirtualTrackWithOACmd::execute(boost::shared_ptr<IHistoryManager>)
{
    IRobotData* data = plugin().robotData();
    if (!plugin().workspace() || !plugin().selectedRobot() || !data) return 1;
    // A reference, so the flip changes the robot data itself; with a copy, the next isChecked
    // would bring back the old value.
    bool& flag = data->trackWithObstacleAvoidance();
    flag = !flag;
    setChecked(flag);
    return 0;
}

} // namespace vemo::kairon::pilot_deck
