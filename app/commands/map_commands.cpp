/*
 * Carries out the commands that clear or pause parts of the robot's map data. Each execute here
 * looks up the controller at the press, returns 1 when something it needs is missing, and
 * otherwise returns 0. The two map clears ask the user first through confirmed, and MapKind tells
 * the controller which map is meant. Clearing walls also tidies the workspace after sending its
 * request.
 */
#include "commands/map_commands.h"

#include "host_api/controller/i_robot_controller.h"
#include "host_api/services/i_poi_plugin_visitor.h"
#include "host_api/widgets/prompt_runner.h"
#include "workspace/workspace_service.h"

namespace vemo::kairon::pilot_deck {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::location_provider::MapKind;

const CommandRow clearMapRow = menuRow("com.norvane.kairon.pilot_deck.command_clearmap", "Clear Map", "Clear\nMap",
                                       ":/NrvnPilotDeck/res/ClearMap.png", "SLAM", 20);
const CommandRow clearAuxiliaryMapRow =
    menuRow("com.norvane.kairon.pilot_deck.command_clearauxiliarymap", "Clear Auxiliary Map",
            "Clear\nAuxiliary Map", ":/NrvnPilotDeck/res/ClearAuxiliaryMap.png", "Auxiliary", 12);
const CommandRow toggleMappingRow =
    menuRow("com.norvane.kairon.pilot_deck.command_togglemapping", "Toggle Mapping", "Pause\nMapping",
            ":/NrvnPilotDeck/res/PauseMapping.png", "SLAM", 12);
const CommandRow clearWallsRow = menuRow("com.norvane.kairon.pilot_deck.command_clearwalls", "Clear Walls",
                                         "Clear\nWalls", ":/NrvnPilotDeck/res/ClearWalls.png", "Virtual Wall", 17);

QString tr(const char* text) { return QCoreApplication::translate("QObject", text); }

// Only Yes confirms; closing the box any other way does not.
bool confirmed(const char* question)
{
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Question;
    prompt.title = tr("Warning");
    prompt.text = tr(question);
    prompt.buttons = QMessageBox::Yes | QMessageBox::No;
    prompt.buttonTexts = {{QMessageBox::Yes, tr("Yes")}, {QMessageBox::No, tr("No")}};
    return PromptRunner::current().askMessageBox(prompt) == QMessageBox::Yes;
}

} // namespace

ClearMapCommand::ClearMapCommand(CommandContextPtr context) : RowCommand(clearMapRow, std::move(context)) {}

int ClearMapCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    // The shared pointer is held while the question is open, so the controller object outlives the
    // box even if the workspace moves to another robot meanwhile.
    const auto controller = environment().controller();
    if (!controller) return 1;
    // Declining is a normal outcome and returns 0, with both the points of interest and the map
    // untouched.
    if (!confirmed("Do you wish to clear the existing map data?")) return 0;
    if (const auto pois = environment().find<IPoiPluginVisitor>()) pois->clearPois();
    controller->clearMap(MapKind::Explorer);
    return 0;
}

ClearAuxilialyMapCommand::ClearAuxilialyMapCommand(CommandContextPtr context)
    : RowCommand(clearAuxiliaryMapRow, std::move(context))
{
}

// Without a controller the answer is false, and the support query is not made.
bool ClearAuxilialyMapCommand::isEnabled()
{
    const auto controller = environment().controller();
    return controller && controller->isUwbMapSupported();
}

int ClearAuxilialyMapCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto controller = environment().controller();
    if (!controller) return 1;
    // Yes and No both end in 0; only a missing controller gives 1.
    if (confirmed("Do you wish to clear the existing uwb map data?")) controller->clearMap(MapKind::Uwb);
    return 0;
}

ToggleMappingCommand::ToggleMappingCommand(CommandContextPtr context)
    : FlagToggleCommand(toggleMappingRow, CtrlFlag::Mapping, std::move(context))
{
}

// The result tells FlagToggleCommand whether to invert its stored flag. With the mapping bit set
// the command is unchecked, so a press sends enable = false and, on true, becomes checked; on
// false it keeps its state and execute returns 1.
bool ToggleMappingCommand::send(bool enable)
{
    return environment().withController(
        [enable](IRobotController& robot) { robot.setMapUpdate(enable, MapKind::Explorer); });
}

ClearWallsCommand::ClearWallsCommand(CommandContextPtr context) : RowCommand(clearWallsRow, std::move(context)) {}

bool ClearWallsCommand::isEnabled()
{
    if (!environment().hasRobot()) return false;
    const IRobotData* data = environment().robotData();
    // Robot data can be missing even when a robot is there, so it is tested before the wall list
    // is read.
    return data && !data->getVirtualWalls().empty();
}

int ClearWallsCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    const boost::shared_ptr<WorkspaceService> workspace = environment().workspace<WorkspaceService>();
    const auto controller = environment().controller();
    // Both are checked before anything is sent, so a missing workspace cannot leave the walls
    // cleared but the selection kept.
    if (!workspace || !controller) return 1;
    controller->clearLines(ArtifactUsage::VirtualWall);
    workspace->clearSelection();
    // A null result leaves the stack as it is. Otherwise the order matters: with select below
    // another mode, popToWorkmode first brings select to the top, and popWorkmode then removes it.
    // A lone popWorkmode would take off only the mode above.
    if (const auto select = workspace->findWorkmode(selectWorkmodeId)) {
        workspace->popToWorkmode(select);
        workspace->popWorkmode();
    }
    return 0;
}

} // namespace vemo::kairon::pilot_deck
