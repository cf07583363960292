#include "main/host_composition.h"

#include "cloud/ali_oss_manager_service.h"
#include "cloud/cloud_account_manager_service.h"
#include "cloud/cloud_map_optimize_service.h"
#include "cloud/cloud_sweep_service.h"
#include "layers/robot_layer.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "main/offline_plugin_catalogue.h"
#include "plugin_host/plugin_manager_service.h"
#include "robots/robot_manager.h"
#include "robots/system_event_diagnosis_service.h"
#include "services/map_handler_service.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {

const std::vector<HostLayerRow>& hostLayers()
{
    static const std::vector<HostLayerRow> rows = {
        {"home_dock", "HomeDockLayer", nullptr},
        {"robot", "RobotLayer", [] { return boost::shared_ptr<ILayer>(RobotLayer::create()); }},
        {"axis", "AxisLayer", nullptr},
        {"map", "MapLayer", nullptr},
        {"path", "PathLayer", nullptr},
        {"milestone", "MilestoneLayer", nullptr},
        {"laser", "LaserLayer", nullptr},
        {"bumper", "BumperLayer", nullptr},
        {"cliff", "CliffLayer", nullptr},
        {"sonar", "SonarLayer", nullptr},
        {"virtual_wall", "VirtualWallLayer", nullptr},
        {"uwbmap", "UwbMapLayer", nullptr},
        {"magtape", "MagTapeLayer", nullptr},
    };
    return rows;
}

const std::vector<HostServiceRow>& hostCommands()
{
    static const std::vector<HostServiceRow> rows = {
        {"command_connect_robots", "ConnectRobotsCommand", true, nullptr},
        {"command_mapeditor", "MapEditorCommand", true, nullptr},
        {"command_multimapeditor", "MultiMapEditorCommand", true, nullptr},
        {"command_focusrobot", "FocusRobotCommand", true, nullptr},
        {"command_togglelocalization", "ToggleLocalizationCommand", false, nullptr},
        {"command_togglemapping", "ToggleMappingCommand", false, nullptr},
        {"command_toggleloopclosure", "ToggleLoopClosureCommand", false, nullptr},
        {"command_maperaser_white", "MapEraserWhiteCommand", false, nullptr},
        {"command_maperaser_grey", "MapEraserGreyCommand", false, nullptr},
        {"command_maperaser_black", "MapEraserBlackCommand", false, nullptr},
        {"command_clearmap", "ClearMapCommand", true, nullptr},
        {"command_syncmap", "SyncMapCommand", false, nullptr},
        {"command_setwaypoint", "SetWayPointCommand", false, nullptr},
        {"command_gohome", "GoHomeCommand", false, nullptr},
        {"command_turnleft", "TurnLeftCommand", false, nullptr},
        {"command_turnright", "TurnRightCommand", false, nullptr},
        {"command_moveforward", "MoveForwardCommand", false, nullptr},
        {"command_movebackword", "MoveBackwardCommand", false, nullptr},
        {"command_drawlinewall", "DrawLineWallCommand", false, nullptr},
        {"command_drawrectanglewall", "DrawRectangleWallCommand", false, nullptr},
        {"command_drawcurvewall", "DrawCurveWallCommand", false, nullptr},
        {"command_selectwall", "SelectWallCommand", false, nullptr},
        {"command_movewall", "MoveWallCommand", false, nullptr},
        {"command_erasewall", "EraseWallCommand", false, nullptr},
        {"command_clearwalls", "ClearWallsCommand", false, nullptr},
        {"command_toggleauxiliary", "ToggleAuxiliaryMappingCommand", false, nullptr},
        {"command_clearauxiliarymap", "ClearAuxilialyMapCommand", true, nullptr},
        {"command_about", "AboutCommand", true, nullptr},
        {"command_releasenote", "ReleaseNoteCommand", true, nullptr},
        {"command_language", "LanguageCommand", true, nullptr},
        {"command_plugin_manager", "PluginManagerCommand", true, nullptr},
        {"command_fullscreen", "FullScreenCommand", true, nullptr},
        {"command_robottracking", "RobotTrackingCommand", true, nullptr},
        {"command_zoomout", "ZoomOutCommand", true, nullptr},
        {"command_zoomin", "ZoomInCommand", true, nullptr},
        {"command_cancelaction", "CancelActionCommand", false, nullptr},
        {"command_moveto", "MoveToCommand", false, nullptr},
        {"command_cameratranslate", "CameraTranslateCommand", false, nullptr},
        {"command_camerarotate", "CameraRotateCommand", false, nullptr},
        {"command_displaysetting", "DisplaySettingCommand", true, nullptr},
        {"command_motion_strategy", "RobotSpeedCommand", false, nullptr},
        {"command_registerhomedock", "RegisterHomeDockCommand", false, nullptr},
        {"command_removehomedock", "RemoveHomeDockCommand", false, nullptr},
    };
    return rows;
}

const std::vector<HostServiceRow>& hostServices()
{
    using ServicePtr = boost::shared_ptr<context::IService>;
    static const std::vector<HostServiceRow> rows = {
        // The window makes itself the manager's main window once it is registered.
        {"", "RobotManager", false, [](NrvnPilotDeckMainWindow&) { return ServicePtr(RobotManager::create()); }},
        {"", "CloudAccountManagerService", false,
         [](NrvnPilotDeckMainWindow& window) {
             CloudAccountOptions options;
             options.tokenKeyFile = (window.dataFolder() + "/cloud_login.key").toStdString();
             return ServicePtr(CloudAccountManagerService::create(std::move(options)));
         }},
        {"", "CloudPluginManagerService", false, nullptr},
        // Stands in for the cloud catalogue, which the plug-in host needs to start.
        {"", "OfflinePluginCatalogue", false,
         [](NrvnPilotDeckMainWindow&) { return ServicePtr(OfflinePluginCatalogue::create()); }},
        {"", "CloudMapOptimizeService", false,
         [](NrvnPilotDeckMainWindow&) { return ServicePtr(CloudMapOptimizeService::create()); }},
        {"", "AliOssManagerService", false,
         [](NrvnPilotDeckMainWindow&) { return ServicePtr(AliOssManagerService::create()); }},
        {"", "CloudSweepService", false,
         [](NrvnPilotDeckMainWindow&) { return ServicePtr(CloudSweepService::create()); }},
        {"", "PluginManagerService", false,
         [](NrvnPilotDeckMainWindow&) {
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
