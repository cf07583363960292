/*
 * Constructs one object of each host command and returns them all as ICommand pointers, in a fixed
 * order. Each command receives the context, those that also need the main window receive the
 * shell, and the robots command alone receives the DNS-SD client. Nothing is registered or
 * executed here; that is left to the caller.
 */
#include "host_commands.h"

#include "commands/dialog_commands.h"
#include "commands/home_dock_commands.h"
#include "commands/map_commands.h"
#include "commands/map_eraser_commands.h"
#include "commands/motion_commands.h"
#include "commands/panel_commands.h"
#include "commands/slam_state_commands.h"
#include "commands/view_commands.h"
#include "commands/view_mode_commands.h"
#include "commands/virtual_wall_commands.h"
#include "commands/window_commands.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck::test {

// Each call makes new command objects, so two lists share no command, only the shell, context and
// client passed in. The shell is handed on as a raw pointer, neither owned nor checked here. The
// client is taken by value, so moving it below leaves a caller's own copy of the pointer intact.
std::vector<boost::shared_ptr<ICommand>> makeHostCommands(IMainWindowShell* shell,
                                                          const boost::shared_ptr<context::IContext>& context,
                                                          std::shared_ptr<IDnsSdClient> dnsSd)
{
    // A braced list is evaluated from left to right, and the vector keeps that order, so moving an
    // entry changes its place for code that goes by position. The order also matters for dnsSd,
    // which is moved from at the robots command: a later entry using it could find it empty. If a
    // second command needs the client, pass a copy to the first.
    return {
        boost::make_shared<CameraRotateCommand>(context),
        boost::make_shared<CameraTranslateCommand>(context),
        boost::make_shared<ZoomInCommand>(context),
        boost::make_shared<ZoomOutCommand>(context),
        boost::make_shared<ClearMapCommand>(context),
        boost::make_shared<ClearAuxilialyMapCommand>(context),
        boost::make_shared<ToggleMappingCommand>(context),
        boost::make_shared<ClearWallsCommand>(context),
        boost::make_shared<SetWayPointCommand>(context),
        boost::make_shared<GoHomeCommand>(context),
        boost::make_shared<TurnLeftCommand>(context),
        boost::make_shared<TurnRightCommand>(context),
        boost::make_shared<MoveForwardCommand>(context),
        boost::make_shared<MoveBackwardCommand>(context),
        boost::make_shared<CancelActionCommand>(context),
        boost::make_shared<AboutCommand>(shell, context),
        boost::make_shared<MapEditorCommand>(shell, context),
        boost::make_shared<ToggleLocalizationCommand>(context),
        boost::make_shared<ToggleLoopClosureCommand>(context),
        boost::make_shared<ToggleAuxiliaryMappingCommand>(context),
        boost::make_shared<SyncMapCommand>(context),
        boost::make_shared<FocusRobotCommand>(shell, context),
        boost::make_shared<FullScreenCommand>(shell, context),
        boost::make_shared<RobotTrackingCommand>(context),
        boost::make_shared<MoveToCommand>(context),
        boost::make_shared<ConnectRobotsCommand>(shell, context, std::move(dnsSd)),
        boost::make_shared<MultiMapEditorCommand>(shell, context),
        boost::make_shared<PluginManagerCommand>(shell, context),
        boost::make_shared<LanguageCommand>(shell, context),
        boost::make_shared<ReleaseNoteCommand>(shell, context),
        boost::make_shared<RobotSpeedCommand>(shell, context),
        boost::make_shared<DisplaySettingCommand>(shell, context),
        boost::make_shared<MapEraserWhiteCommand>(context),
        boost::make_shared<MapEraserGreyCommand>(context),
        boost::make_shared<MapEraserBlackCommand>(context),
        boost::make_shared<DrawLineWallCommand>(context),
        boost::make_shared<DrawRectangleWallCommand>(context),
        boost::make_shared<DrawCurveWallCommand>(context),
        boost::make_shared<SelectWallCommand>(context),
        boost::make_shared<MoveWallCommand>(context),
        boost::make_shared<EraseWallCommand>(context),
        boost::make_shared<RegisterHomeDockCommand>(context),
        boost::make_shared<RemoveHomeDockCommand>(context),
    };
}

} // namespace vemo::kairon::pilot_deck::test
