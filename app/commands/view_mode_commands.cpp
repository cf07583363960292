/*
 * Carries out the view commands and answers for their look. No command keeps a copy of the state
 * it shows: full screen is read from the shell, the follow mode from the map view and the checked
 * state from the current workmode, each time it is asked for. Execute therefore only triggers the
 * change, returning 0, or 1 when its target is missing.
 */
#include "commands/view_mode_commands.h"

#include "workspace/i_main_window_shell.h"
#include "host_api/workspace/i_workspace_view.h"
#include "workspace/workspace_service.h"

namespace vemo::kairon::pilot_deck {
namespace {

const CommandRow focusRobotRow = menuRow("com.norvane.kairon.pilot_deck.command_focusrobot", "Focus Robot",
                                         "Focus\nRobot", ":/NrvnPilotDeck/res/FocusRobot.png", "View", 11);
// Text and icon follow the window's state; the row holds the window-mode ones.
const CommandRow fullScreenRow = {"com.norvane.kairon.pilot_deck.command_fullscreen",
                                  "Switch Full Screen",
                                  "Switch to Full Screen",
                                  ":/NrvnPilotDeck/res/SwitchFullScreen.png",
                                  "View",
                                  12,
                                  11,
                                  11};
const CommandRow robotTrackingRow =
    mapRow("com.norvane.kairon.pilot_deck.command_robottracking", "Switch Robot Tracking",
           "Switch Robot Tracking Mode", ":/NrvnPilotDeck/res/RobotTrackingModeFreeView.png", 11, 12);
const CommandRow moveToRow = mapRow("com.norvane.kairon.pilot_deck.command_moveto", "Move to", "Navigate to",
                                    ":/NrvnPilotDeck/res/NavigateTo.png", 21, 11);

// Indexed by the map view's tracking mode, so the order must match modes 0, 1 and 2.
const char* const trackingIcons[] = {":/NrvnPilotDeck/res/RobotTrackingModeFreeView.png",
                                     ":/NrvnPilotDeck/res/RobotTrackingModePoseLocked.png",
                                     ":/NrvnPilotDeck/res/RobotTrackingModePoseAndHeadingLocked.png"};

} // namespace

FocusRobotCommand::FocusRobotCommand(IMainWindowShell* shell, CommandContextPtr context)
    : RowCommand(focusRobotRow, std::move(context)), shell_(shell)
{
}

int FocusRobotCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    // Both the shell and its map view can be null, and either case ends in result 1.
    IWorkspaceView* view = shell_ ? shell_->workspaceMapView() : nullptr;
    if (!view) return 1;
    view->centerOnRobot();
    return 0;
}

FullScreenCommand::FullScreenCommand(IMainWindowShell* shell, CommandContextPtr context)
    : RowCommand(fullScreenRow, std::move(context)), shell_(shell)
{
}

// A missing shell counts as window mode, so the row's own text and icon are shown.
bool FullScreenCommand::fullScreen() const { return shell_ && shell_->isFullScreen(); }

std::string FullScreenCommand::getIcon(const std::string& key)
{
    // In full screen the key is ignored; in window mode the row answers for it.
    return fullScreen() ? ":/NrvnPilotDeck/res/NormalMode.png" : RowCommand::getIcon(key);
}

std::string FullScreenCommand::getText(const std::string& key)
{
    // Every key gets this same text in full screen, the tool tip included.
    return fullScreen() ? translatedText("Switch to Window mode") : RowCommand::getText(key);
}

int FullScreenCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    if (!shell_) return 1;
    shell_->toggleFullScreen();
    return 0;
}

RobotTrackingCommand::RobotTrackingCommand(CommandContextPtr context)
    : RowCommand(robotTrackingRow, std::move(context))
{
}

std::string RobotTrackingCommand::getIcon(const std::string&)
{
    const boost::shared_ptr<WorkspaceService> workspace = environment().workspace<WorkspaceService>();
    const int mode = workspace ? workspace->mapView()->trackingMode() : 0;
    // Keeps the index inside the three icons: mode 2 picks the third, while 3 or -1 falls back to
    // the first. A further mode needs both a new icon and a wider test here.
    return trackingIcons[mode == 1 || mode == 2 ? mode : 0];
}

int RobotTrackingCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    const boost::shared_ptr<WorkspaceService> workspace = environment().workspace<WorkspaceService>();
    if (!workspace) return 1;
    // The mode lives in the map view, so the new icon appears when getIcon is next called.
    workspace->mapView()->cycleTrackingMode();
    return 0;
}

MoveToCommand::MoveToCommand(CommandContextPtr context) : RowCommand(moveToRow, std::move(context)) {}

bool MoveToCommand::isChecked()
{
    const auto workspace = environment().find<IWorkspace>();
    const boost::shared_ptr<IWorkmode> top = workspace ? workspace->currentWorkmode() : nullptr;
    // Matched by name, so renaming that workmode would leave the button unchecked. Without a
    // workspace or a current workmode it is unchecked as well.
    return top && top->name() == "Default";
}

int MoveToCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    const boost::shared_ptr<WorkspaceService> workspace = environment().workspace<WorkspaceService>();
    if (!workspace) return 1;
    // No checked flag is set here, because isChecked reads the workmode itself. Pressing the
    // button while it is checked simply resets again.
    workspace->resetWorkmodes();
    return 0;
}

} // namespace vemo::kairon::pilot_deck
