/*
 * Turns button presses into calls on the robot's controller. Each toggle gives its row and the
 * flag it stands for to FlagToggleCommand and overrides send, which receives the wanted state and
 * returns whether the request could be made. Loop closure reaches the controller through the robot
 * manager's selected robot, while the other commands go through the command environment.
 */
#include "commands/slam_state_commands.h"

#include "host_api/controller/controller.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/services/i_robot.h"

namespace vemo::kairon::pilot_deck {
namespace {

using features::location_provider::MapKind;

const CommandRow localizationRow =
    menuRow("com.norvane.kairon.pilot_deck.command_togglelocalization", "Toggle Localization",
            "Pause\nLocalization", ":/NrvnPilotDeck/res/PauseLocalization.png", "SLAM", 11);
const CommandRow loopClosureRow =
    menuRow("com.norvane.kairon.pilot_deck.command_toggleloopclosure", "Toggle Loop Closure", "Pause\nLoop Closure",
            ":/NrvnPilotDeck/res/PauseLoopClosure.png", "SLAM", 12);
const CommandRow auxiliaryMappingRow =
    menuRow("com.norvane.kairon.pilot_deck.command_toggleauxiliary", "Toggle Auxiliary Mapping",
            "Pause\nAuxiliary Mapping", ":/NrvnPilotDeck/res/PauseAuxiliaryMap.png", "Auxiliary", 11);
const CommandRow syncMapRow = menuRow("com.norvane.kairon.pilot_deck.command_syncmap", "Sync Map", "Sync\nMap",
                                      ":/NrvnPilotDeck/res/SyncMap.png", "SLAM", 21);

// The controller of the robot the robot manager has selected.
std::shared_ptr<robot_platforms::kairon::ctrl::Controller> managerSelectedController(const CommandEnvironment& env)
{
    // The robot manager or a selected robot may be missing. Either case gives an empty pointer,
    // which callers must test before use.
    const auto robots = env.find<IRobotManager>();
    const boost::shared_ptr<IRobot> robot = robots ? robots->getSelectedRobot() : nullptr;
    return robot ? robot->getController() : nullptr;
}

} // namespace

ToggleLocalizationCommand::ToggleLocalizationCommand(CommandContextPtr context)
    : FlagToggleCommand(localizationRow, CtrlFlag::Localization, std::move(context))
{
}

bool ToggleLocalizationCommand::send(bool enable)
{
    return environment().withController([enable](IRobotController& robot) { robot.setMapLocalization(enable); });
}

ToggleLoopClosureCommand::ToggleLoopClosureCommand(CommandContextPtr context)
    : FlagToggleCommand(loopClosureRow, CtrlFlag::LoopClosure, std::move(context))
{
}

bool ToggleLoopClosureCommand::isEnabled()
{
    if (!environment().hasWorkspace()) return false;
    // The same lookup serves send, so support is asked of the controller that would receive the
    // request.
    const auto controller = managerSelectedController(environment());
    return controller && controller->isLoopClosureSupported();
}

bool ToggleLoopClosureCommand::send(bool enable)
{
    // The conditions are tested again here because the workspace or the selection can change after
    // isEnabled was last asked.
    if (!environment().hasWorkspace()) return false;
    const auto controller = managerSelectedController(environment());
    if (!controller) return false;
    controller->setLoopClosure(enable);
    // True says only that the request was handed to the controller, not that the robot has changed
    // its state.
    return true;
}

ToggleAuxiliaryMappingCommand::ToggleAuxiliaryMappingCommand(CommandContextPtr context)
    : FlagToggleCommand(auxiliaryMappingRow, CtrlFlag::UwbMapping, std::move(context))
{
}

bool ToggleAuxiliaryMappingCommand::isEnabled()
{
    const auto controller = environment().controller();
    return controller && controller->isUwbMapSupported();
}

bool ToggleAuxiliaryMappingCommand::send(bool enable)
{
    // Auxiliary mapping is the map update switch limited to the UWB map. The kind here and the
    // UwbMapping flag given to the constructor must stay in step, or the button would show a
    // different state from the one it sets.
    return environment().withController(
        [enable](IRobotController& robot) { robot.setMapUpdate(enable, MapKind::Uwb); });
}

SyncMapCommand::SyncMapCommand(CommandContextPtr context) : RowCommand(syncMapRow, std::move(context)) {}

int SyncMapCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    // Converts the success flag to the command result: true becomes 0 and false becomes 1.
    return environment().withController([](IRobotController& robot) { robot.requestFullMapSync(); }) ? 0 : 1;
}

} // namespace vemo::kairon::pilot_deck
