/*
 * Handles what a click or drag on the map does when it reaches this workmode. Presses are
 * remembered per button, and a release counts as a click only if it matches its press; a left
 * click then opens the health form or sends the selected robot to the point, while a right click
 * cancels and resets the workmodes. Drags move the camera directly and do not touch the remembered
 * presses. The workspace is held weakly and locked for each event that needs it.
 */
#include "workmodes/default_workmode.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "actions/move_action.h"
#include "host_api/controller/i_robot_controller.h"
#include "features/motion_planner/move_option_flag.h"
#include "host_api/layers/i_layer_manager.h"
#include "layers/i_robot_warning_icon.h"
#include "host_api/robots/robot.h"
#include "workmodes/i_workmode_shell.h"
#include "host_api/workspace/i_workspace_view.h"
#include "workmodes/i_workmode_workspace.h"

namespace vemo::kairon::pilot_deck {

DefaultWorkmode::DefaultWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace) : workspace_(workspace) {}

bool DefaultWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    Press* press = event.button == WorkmodeMouseButton::Left    ? &left_
                   : event.button == WorkmodeMouseButton::Right ? &right_
                                                                : nullptr;
    if (!press) return false;
    *press = Press{true, event.x, event.y};
    return true;
}

// Demands the very same pixel: a press at (10, 20) released at (10, 21) is no click. The record is
// cleared either way, so a later release without its own press cannot match an old one.
bool DefaultWorkmode::takeClick(Press& press, const WorkmodeMouseEvent& release)
{
    const bool click = press.seen && press.x == release.x && press.y == release.y;
    press = Press();
    return click;
}

bool DefaultWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    const boost::shared_ptr<IWorkmodeWorkspace> workspace = workspace_.lock();
    if (event.button == WorkmodeMouseButton::Left) {
        // takeClick stands first so that the press is used up even when the workspace is gone.
        if (!takeClick(left_, event) || !workspace) return false;
        return onLeftClick(*workspace, event);
    }
    if (event.button == WorkmodeMouseButton::Right) {
        if (!takeClick(right_, event) || !workspace) return false;
        return onRightClick(*workspace);
    }
    return false;
}

bool DefaultWorkmode::warningIconHit(IWorkmodeWorkspace& workspace, const WorkmodeMouseEvent& event) const
{
    // Looked up anew on each click; without a layer manager the click counts as missing the icon.
    const auto layers =
        boost::dynamic_pointer_cast<ILayerManager>(workspace.context()->findServiceByType(typeid(ILayerManager)));
    return layers && robotWarningIconHit(*layers, event.x, event.y);
}

bool DefaultWorkmode::onLeftClick(IWorkmodeWorkspace& workspace, const WorkmodeMouseEvent& event)
{
    IWorkmodeShell* shell = workspace.workmodeShell();
    // Tested before the map check, since the icon is hit by cursor position and needs no valid map
    // point.
    if (shell && warningIconHit(workspace, event)) {
        shell->showBaseHealthInfoForm();
        return true;
    }
    const std::shared_ptr<IRobotController> controller = workspace.selectedRobotController();
    // Off the map there is no point to go to; the click is still taken.
    if (!controller || !event.mapValid) return true;

    namespace motion = features::motion_planner;
    motion::MoveOptions options(0, motion::MOVE_OPTION_MILESTONE | motion::MOVE_OPTION_PRECISE);
    // Shift is tested first, so it wins when both keys are down. It adds to the default options,
    // whereas Ctrl replaces them with the dialog's choice.
    if (event.modifiers & WorkmodeModifier::Shift) {
        options.addFlag(motion::MOVE_OPTION_APPENDING);
    } else if (event.modifiers & WorkmodeModifier::Ctrl) {
        if (!shell) return false;
        const boost::shared_ptr<Robot> robot = workspace.selectedRobot();
        const IRobotData* data = robot ? robot->getRobotData() : nullptr;
        // Without a robot or its data, the dialog gets a default-constructed device info.
        const boost::optional<motion::MoveOptions> chosen = shell->runMoveOptionsDialog(
            data ? data->getDeviceInfo() : robot_platforms::kairon::ctrl::ControllerDeviceInfo());
        // No choice from the dialog means no move, and the click is reported as not taken.
        if (!chosen) return false;
        options = *chosen;
    }
    controller->moveToLocation(core::Location{event.mapX, event.mapY, 0.0}, options);
    return true;
}

bool DefaultWorkmode::onRightClick(IWorkmodeWorkspace& workspace)
{
    // The robot's action is cancelled only when this workmode is the current one. If another is
    // current and the click came through to here, the click just resets the workmodes and the
    // robot carries on.
    if (workspace.currentWorkmode().get() == this) {
        const std::shared_ptr<IRobotController> controller = workspace.selectedRobotController();
        if (controller) controller->cancelCurrentAction();
    }
    // Drops this workmode too; the dispatch that called it still holds it.
    workspace.resetWorkmodes();
    return true;
}

bool DefaultWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    const boost::shared_ptr<IWorkmodeWorkspace> workspace = workspace_.lock();
    if (!workspace) return false;
    if (event.button == WorkmodeMouseButton::Left) {
        // Uses the step from the previous cursor position, so successive events add up to the
        // whole drag.
        workspace->mapView()->rotateCamera(event.previousX, event.previousY, event.x, event.y);
        return true;
    }
    if (event.button == WorkmodeMouseButton::Right) {
        workspace->mapView()->translateCamera(event.previousX, event.previousY, event.x, event.y);
        return true;
    }
    return false;
}

} // namespace vemo::kairon::pilot_deck
