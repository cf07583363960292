/*
 * Defines the elevator area tab's commands, mostly as constant rows of text, icon and sort key
 * that thin classes hand to the shared command templates together with one commandKind. Erasing
 * and clearing also close the scheduling point panel. Entering and leaving fill in two steps of
 * ElevatorPassageCommand: its act reads the elevator id through selectedElevatorId, calls pass to
 * send the request and uses step to word a failure. elevatorAreaCommandRows lists the commands for
 * the plug-in's constructor.
 */
#include "areas/elevator_area/elevator_area_commands.h"

#include "areas/common/area_metadata.h"
#include "areas/common/input_destination_dlg.h"

namespace vemo::kairon::pilot_deck {

namespace {

// Shared by all eight commands. It must stay above frontPoints, which reads updateFailureText from
// it during initialisation: objects in one source file are initialised in the order they are
// defined. The %1 in both failure texts is the place for an argument.
const AreaCommandKind commandKind{features::artifact_provider::ArtifactUsage::ElevatorArea, "Elevator Area",
                                  "Failed to add elevator area:%1", "Failed to update elevator area:%1"};

// id, name, button text, tooltip (null: the text), icon, sort key, flags
const AreaCommandRow drawElevatorAreaCommand{"pilotdeck.plugin.elevator_area.command_drawelevatorarea",
                                             "Draw Elevator Area",
                                             "Draw\nElevator Area",
                                             nullptr,
                                             ":/Elevator/res/DrawBox.png",
                                             12,
                                             1};
const AreaCommandRow selectElevatorAreaCommand{"pilotdeck.plugin.elevator_area.command_selectelevatorarea",
                                               "Select Elevator Area",
                                               "Select\nElevator Area",
                                               nullptr,
                                               ":/Elevator/res/SelectBox.png",
                                               13,
                                               1};
const AreaCommandRow eraseElevatorAreaCommand{"pilotdeck.plugin.elevator_area.command_eraseelevatorarea",
                                              "Erase Elevator Area",
                                              "Erase\nElevator Area",
                                              nullptr,
                                              ":/Elevator/res/EraseBox.png",
                                              14,
                                              0};
const AreaCommandRow clearElevatorAreaCommand{"pilotdeck.plugin.elevator_area.command_clearelevatorarea",
                                              "Clear Elevator Area",
                                              "Clear\nElevator Area",
                                              nullptr,
                                              ":/Elevator/res/ClearBoxs.png",
                                              15,
                                              0};
// The one row with a tooltip of its own, which spells out what Transform covers; the others pass
// null and so show their button text.
const AreaCommandRow moveElevatorAreaCommand{"pilotdeck.plugin.elevator_area.command_moveelevatorarea",
                                             "Move Elevator Area",
                                             "Transform",
                                             "Translate, Rotate, Scale",
                                             "res/images/icons/MoveRect.png",
                                             16,
                                             1};
const AreaCommandRow extraSchePointMgrCommand{"pilotdeck.plugin.elevator_area.command_extra_scheduling_point_manager",
                                              "Extra Scheduling Point Manager",
                                              "Extra\nScheduling Points",
                                              nullptr,
                                              ":/Elevator/res/SchedulingPoint.png",
                                              18,
                                              1};

// Describes the extra points to the panel of ExtraSchePointMgrCommand: ids and texts for the
// create and move work modes, messages, and at the end the two functions that read and write the
// points. Both are for front locations; no such table is defined here for rear ones, which the
// dialog merely carries along.
const SchedulingPointMember frontPoints{features::artifact_provider::ArtifactUsage::ElevatorArea,
                                        "SchedulingPointManagerWidget",
                                        "pilotdeck.plugin.elevator_area.workmode_create_scheduling_point",
                                        "Create Scheduling Point",
                                        "pilotdeck.plugin.elevator_area.workmode_move_scheduling_point",
                                        "Move Scheduling Point",
                                        "right click to create Extra Scheduling Points",
                                        "Create Scheduling Point",
                                        "Move Scheduling Point",
                                        "Remove all Scheduling Points",
                                        "Current Elevator Scheduling Points",
                                        "The number of scheduling points reaches the maximum.",
                                        commandKind.updateFailureText,
                                        3,
                                        1,
                                        ":/Elevator/res/WaitingPoints.png",
                                        readFrontLocations,
                                        writeFrontLocations};

const AreaCommandRow enterElevatorAreaCommand{"pilotdeck.plugin.elevator_area.command_enterelevatorarea",
                                              "Enter Elevator Area",
                                              "Enter\nElevator Area",
                                              nullptr,
                                              ":/Elevator/res/Enter.png",
                                              16,
                                              0};
// Spelt with a capital L: lookups by id are exact, so it stays as it is known.
const AreaCommandRow leaveElevatorAreaCommand{"pilotdeck.plugin.elevator_area.command_Leaveelevatorarea",
                                              "Leave Elevator Area",
                                              "Leave\nElevator Area",
                                              nullptr,
                                              ":/Elevator/res/Leave.png",
                                              17,
                                              0};

} // namespace

DrawElevatorAreaCommand::DrawElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner)
    : AreaDrawCommand(std::move(owner), drawElevatorAreaCommand, commandKind)
{
}

SelectElevatorAreaCommand::SelectElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner)
    : AreaSelectCommand(std::move(owner), selectElevatorAreaCommand, commandKind)
{
}

EraseElevatorAreaCommand::EraseElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner)
    : AreaEraseCommand(std::move(owner), eraseElevatorAreaCommand, commandKind)
{
}

ClearElevatorAreaCommand::ClearElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner)
    : AreaClearCommand(std::move(owner), clearElevatorAreaCommand, commandKind)
{
}

// The base erases first and the panel is closed after it. If the base throws, the close is not
// reached and the panel stays as it was.
void EraseElevatorAreaCommand::act(IWorkspace& workspace, IRobotController& controller)
{
    AreaEraseCommand::act(workspace, controller);
    owner()->closeSchedulingPointManager();
}

void ClearElevatorAreaCommand::act(IWorkspace& workspace, IRobotController& controller)
{
    // The qualified name runs the shared clearing; a plain act here would call this override again
    // without end.
    AreaClearCommand::act(workspace, controller);
    owner()->closeSchedulingPointManager();
}

MoveElevatorAreaCommand::MoveElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner)
    : AreaMoveCommand(std::move(owner), moveElevatorAreaCommand, commandKind)
{
}

ExtraSchePointMgrCommand::ExtraSchePointMgrCommand(boost::shared_ptr<ElevatorAreaPlugin> owner)
    : PointManagerCommand(std::move(owner), extraSchePointMgrCommand, commandKind, frontPoints)
{
}

// Reads the front entry of the selection alone, so it counts on isEnabled of the passage commands,
// which asks for exactly one selected area. With two selected it would return the id of whichever
// comes first and ignore the other.
boost::optional<std::string> selectedElevatorId(IWorkspace& workspace)
{
    const auto selected = selectedAreas(workspace, int(commandKind.usage));
    if (selected.empty())
        return boost::none;
    // A reference into the local selected, valid just until this function returns; the id is
    // therefore copied into the result.
    const auto& metadata = selected.front().metadata;
    const auto id = metadata.find(area_keys::elevatorId);
    // On none, act returns without a message and without sending anything.
    if (id == metadata.end() || id->second.empty())
        return boost::none;
    return id->second;
}

EnterElevatorAreaCommand::EnterElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner)
    : ElevatorPassageCommand(std::move(owner), enterElevatorAreaCommand, commandKind)
{
}

// Anything thrown here is caught in act and shown with the step and the elevator. A returned
// request makes act leave selecting and watch for the answer.
boost::optional<EnterElevatorAreaCommand::Request> EnterElevatorAreaCommand::pass(IRobotController& controller,
                                                                                 const std::string& elevatorId)
{
    return controller.enterElevator(elevatorId);
}

// Used twice by act: in the text shown with a failure and as the step name given to the watcher.
QString EnterElevatorAreaCommand::step() const
{
    return areaText("enter the elevator");
}

LeaveElevatorAreaCommand::LeaveElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner)
    : ElevatorPassageCommand(std::move(owner), leaveElevatorAreaCommand, commandKind)
{
}

// Asks for the destination before sending. By then act has already read the elevator id, so the
// request goes to the elevator that was selected when the command began, even if the selection
// changes while the dialog is open.
boost::optional<LeaveElevatorAreaCommand::Request> LeaveElevatorAreaCommand::pass(IRobotController& controller,
                                                                                 const std::string& elevatorId)
{
    const auto destination = inputDestinationDlg::ask(core::Location{});
    // Cancelling gives none, and act then returns before leaveSelecting, so the operator's
    // selecting is not ended.
    if (!destination)
        return boost::none;
    return controller.leaveElevator(elevatorId, *destination);
}

QString LeaveElevatorAreaCommand::step() const
{
    return areaText("leave the elevator");
}

// This order differs from that of the sort keys: Leave with key 17 is listed ahead of Move with
// 16. The extra points command has to stay in the list, as closeSchedulingPointManager finds it by
// searching the plug-in's commands.
std::vector<AreaKind<ElevatorAreaPlugin>::CommandRow> elevatorAreaCommandRows()
{
    return {commandRow<DrawElevatorAreaCommand, ElevatorAreaPlugin>(),
            commandRow<SelectElevatorAreaCommand, ElevatorAreaPlugin>(),
            commandRow<EraseElevatorAreaCommand, ElevatorAreaPlugin>(),
            commandRow<ClearElevatorAreaCommand, ElevatorAreaPlugin>(),
            commandRow<EnterElevatorAreaCommand, ElevatorAreaPlugin>(),
            commandRow<LeaveElevatorAreaCommand, ElevatorAreaPlugin>(),
            commandRow<MoveElevatorAreaCommand, ElevatorAreaPlugin>(),
            commandRow<ExtraSchePointMgrCommand, ElevatorAreaPlugin>()};
}

} // namespace vemo::kairon::pilot_deck
