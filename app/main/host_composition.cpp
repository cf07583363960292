/*
 * Holds the tables from which the main window's layers, commands and services are made. Each row
 * pairs descriptive text with a plain function pointer, and building a table constructs none of
 * the listed objects; that happens when composeHost calls a row's factory. Small templates serve
 * the classes with a common constructor shape, and captureless lambdas serve those that need their
 * own creation step. Row order is registration order, so moving a row changes the order in which
 * composeHost makes and adds the objects.
 */
#include "main/host_composition.h"

#include "cloud/ali_oss_manager_service.h"
#include "cloud/cloud_account_manager_service.h"
#include "cloud/cloud_map_optimize_service.h"
#include "cloud/cloud_plugin_manager_service.h"
#include "cloud/cloud_sweep_service.h"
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
#include "context/application_context.h"
#include "layers/axis_layer.h"
#include "layers/home_dock_layer.h"
#include "layers/impact_sensor_layer.h"
#include "layers/laser_layer.h"
#include "layers/map_layer.h"
#include "layers/path_layer.h"
#include "layers/robot_layer.h"
#include "layers/uwb_map_layer.h"
#include "layers/virtual_wall_layer.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "plugin_host/plugin_manager_service.h"
#include "robots/robot_manager.h"
#include "robots/system_event_diagnosis_service.h"
#include "services/map_handler_service.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

using ServicePtr = boost::shared_ptr<context::IService>;

// Serves the layers that have a default constructor. The return type is the interface pointer, so
// that the address of each instantiation fits HostLayerRow::make.
template <class Layer>
boost::shared_ptr<ILayer> hostLayer()
{
    return boost::make_shared<Layer>();
}

// Serves the commands that need the application context alone. The window parameter is unnamed and
// unused, but it must stay: it gives this template the same signature as withWindow, and
// HostServiceRow::make accepts only that one.
template <class Command>
ServicePtr withContext(NrvnPilotDeckMainWindow&)
{
    // The context is fetched when the factory runs, not when the table is built, so each command
    // gets the application context of that moment.
    return boost::make_shared<Command>(context::getApplicationContext());
}

// Serves the commands that also act on the main window. They get a plain pointer, which does not
// keep the window alive, so the window has to outlast their use of it.
template <class Command>
ServicePtr withWindow(NrvnPilotDeckMainWindow& window)
{
    return boost::make_shared<Command>(&window, context::getApplicationContext());
}

} // namespace

// The table is built on the first call and kept until the program ends, so callers may hold the
// reference and the addresses of rows.
const std::vector<HostLayerRow>& hostLayers()
{
    // A new layer needs one row here, placed where it should be registered. RobotLayer is made
    // through its own create function, hence a lambda; it may capture nothing, because only a
    // captureless lambda converts to the function pointer in the row. composeHost adds the layers
    // in this order before it applies their stored visibility.
    static const std::vector<HostLayerRow> rows = {
        {"home_dock", "HomeDockLayer", &hostLayer<HomeDockLayer>},
        {"robot", "RobotLayer", [] { return boost::shared_ptr<ILayer>(RobotLayer::create()); }},
        {"axis", "AxisLayer", &hostLayer<AxisLayer>},
        {"map", "MapLayer", &hostLayer<MapLayer>},
        {"path", "PathLayer", &hostLayer<PathLayer>},
        {"milestone", "MilestoneLayer", &hostLayer<MilestoneLayer>},
        {"laser", "LaserLayer", &hostLayer<LaserLayer>},
        {"bumper", "BumperLayer", &hostLayer<BumperLayer>},
        {"cliff", "CliffLayer", &hostLayer<CliffLayer>},
        {"sonar", "SonarLayer", &hostLayer<SonarLayer>},
        {"virtual_wall", "VirtualWallLayer", &hostLayer<VirtualWallLayer>},
        {"uwbmap", "UwbMapLayer", &hostLayer<UwbMapLayer>},
        {"magtape", "MagTapeLayer", &hostLayer<MagTapeLayer>},
    };
    return rows;
}

// Lists the commands, which composeHost registers after the layers and the command manager and
// before the rows of hostServices. The command manager reloads its commands only after all of
// these are registered and started.
const std::vector<HostServiceRow>& hostCommands()
{
    // The factory in the last column decides what a constructor receives: withWindow passes the
    // window and the context, withContext the context alone. composeHost reads only that column,
    // so when a command's constructor changes its parameters, the factory here has to change with
    // it. A factory that does not fit the constructor fails to compile.
    static const std::vector<HostServiceRow> rows = {
        {"command_connect_robots", "ConnectRobotsCommand", true, &withWindow<ConnectRobotsCommand>},
        {"command_mapeditor", "MapEditorCommand", true, &withWindow<MapEditorCommand>},
        {"command_multimapeditor", "MultiMapEditorCommand", true, &withWindow<MultiMapEditorCommand>},
        {"command_focusrobot", "FocusRobotCommand", true, &withWindow<FocusRobotCommand>},
        {"command_togglelocalization", "ToggleLocalizationCommand", false, &withContext<ToggleLocalizationCommand>},
        {"command_togglemapping", "ToggleMappingCommand", false, &withContext<ToggleMappingCommand>},
        {"command_toggleloopclosure", "ToggleLoopClosureCommand", false, &withContext<ToggleLoopClosureCommand>},
        {"command_maperaser_white", "MapEraserWhiteCommand", false, &withContext<MapEraserWhiteCommand>},
        {"command_maperaser_grey", "MapEraserGreyCommand", false, &withContext<MapEraserGreyCommand>},
        {"command_maperaser_black", "MapEraserBlackCommand", false, &withContext<MapEraserBlackCommand>},
        {"command_clearmap", "ClearMapCommand", true, &withContext<ClearMapCommand>},
        {"command_syncmap", "SyncMapCommand", false, &withContext<SyncMapCommand>},
        {"command_setwaypoint", "SetWayPointCommand", false, &withContext<SetWayPointCommand>},
        {"command_gohome", "GoHomeCommand", false, &withContext<GoHomeCommand>},
        {"command_turnleft", "TurnLeftCommand", false, &withContext<TurnLeftCommand>},
        {"command_turnright", "TurnRightCommand", false, &withContext<TurnRightCommand>},
        {"command_moveforward", "MoveForwardCommand", false, &withContext<MoveForwardCommand>},
        {"command_movebackword", "MoveBackwardCommand", false, &withContext<MoveBackwardCommand>},
        {"command_drawlinewall", "DrawLineWallCommand", false, &withContext<DrawLineWallCommand>},
        {"command_drawrectanglewall", "DrawRectangleWallCommand", false, &withContext<DrawRectangleWallCommand>},
        {"command_drawcurvewall", "DrawCurveWallCommand", false, &withContext<DrawCurveWallCommand>},
        {"command_selectwall", "SelectWallCommand", false, &withContext<SelectWallCommand>},
        {"command_movewall", "MoveWallCommand", false, &withContext<MoveWallCommand>},
        {"command_erasewall", "EraseWallCommand", false, &withContext<EraseWallCommand>},
        {"command_clearwalls", "ClearWallsCommand", false, &withContext<ClearWallsCommand>},
        {"command_toggleauxiliary", "ToggleAuxiliaryMappingCommand", false, &withContext<ToggleAuxiliaryMappingCommand>},
        {"command_clearauxiliarymap", "ClearAuxilialyMapCommand", true, &withContext<ClearAuxilialyMapCommand>},
        {"command_about", "AboutCommand", true, &withWindow<AboutCommand>},
        {"command_releasenote", "ReleaseNoteCommand", true, &withWindow<ReleaseNoteCommand>},
        {"command_language", "LanguageCommand", true, &withWindow<LanguageCommand>},
        {"command_plugin_manager", "PluginManagerCommand", true, &withWindow<PluginManagerCommand>},
        {"command_fullscreen", "FullScreenCommand", true, &withWindow<FullScreenCommand>},
        {"command_robottracking", "RobotTrackingCommand", true, &withContext<RobotTrackingCommand>},
        {"command_zoomout", "ZoomOutCommand", true, &withContext<ZoomOutCommand>},
        {"command_zoomin", "ZoomInCommand", true, &withContext<ZoomInCommand>},
        {"command_cancelaction", "CancelActionCommand", false, &withContext<CancelActionCommand>},
        {"command_moveto", "MoveToCommand", false, &withContext<MoveToCommand>},
        {"command_cameratranslate", "CameraTranslateCommand", false, &withContext<CameraTranslateCommand>},
        {"command_camerarotate", "CameraRotateCommand", false, &withContext<CameraRotateCommand>},
        {"command_displaysetting", "DisplaySettingCommand", true, &withWindow<DisplaySettingCommand>},
        {"command_motion_strategy", "RobotSpeedCommand", false, &withWindow<RobotSpeedCommand>},
        {"command_registerhomedock", "RegisterHomeDockCommand", false, &withContext<RegisterHomeDockCommand>},
        {"command_removehomedock", "RemoveHomeDockCommand", false, &withContext<RemoveHomeDockCommand>},
    };
    return rows;
}

// Lists the services registered last. They share the row type with the commands, so their
// factories take the window as well, though only the cloud account row uses it.
const std::vector<HostServiceRow>& hostServices()
{
    // The robot manager stands first for a reason: composeHost hands its caller a weak reference
    // to it right after registering it, so if the factory of a later row throws, the caller can
    // already reach the manager and release the window. A row placed before it would not have that
    // cover.
    static const std::vector<HostServiceRow> rows = {
        // The window makes itself the manager's main window once it is registered.
        {"", "RobotManager", false, [](NrvnPilotDeckMainWindow&) { return ServicePtr(RobotManager::create()); }},
        {"", "CloudAccountManagerService", false,
         [](NrvnPilotDeckMainWindow& window) {
             // Only the key file is set; the other options keep their defaults.
             CloudAccountOptions options;
             // The path lies in the window's data folder, which must therefore be known before
             // composeHost runs. A data folder "/home/user/deck" gives
             // "/home/user/deck/cloud_login.key".
             options.tokenKeyFile = (window.dataFolder() + "/cloud_login.key").toStdString();
             return ServicePtr(CloudAccountManagerService::create(std::move(options)));
         }},
        {"", "CloudPluginManagerService", false,
         [](NrvnPilotDeckMainWindow&) { return ServicePtr(CloudPluginManagerService::create()); }},
        {"", "CloudMapOptimizeService", false,
         [](NrvnPilotDeckMainWindow&) { return ServicePtr(CloudMapOptimizeService::create()); }},
        {"", "AliOssManagerService", false,
         [](NrvnPilotDeckMainWindow&) { return ServicePtr(AliOssManagerService::create()); }},
        {"", "CloudSweepService", false,
         [](NrvnPilotDeckMainWindow&) { return ServicePtr(CloudSweepService::create()); }},
        {"", "PluginManagerService", false,
         [](NrvnPilotDeckMainWindow&) {
             // Composition only makes and registers the plug-in host. MainWindowPlugins::start
             // later finds it through plugin::IPluginHost, gives it the context and the plug-in
             // folders and lets it load. tearDownHost looks it up by the same interface.
             return ServicePtr(boost::make_shared<PluginManagerService>("com.norvane.kairon.pilot_deck.plugin_manager",
                                                                        "Pilot Deck Plugin Manager"));
         }},
        {"", "MapHandlerService", false,
         [](NrvnPilotDeckMainWindow&) { return ServicePtr(MapHandlerService::create()); }},
        {"", "SystemEventDiagnosisService", false,
         [](NrvnPilotDeckMainWindow&) { return ServicePtr(SystemEventDiagnosisService::create()); }},
    };
    return rows;
}

} // namespace vemo::kairon::pilot_deck
