/*
 * Supplies the restricted area tab with its commands: the tables hold the ids, texts, icons and
 * sort keys, and the constructors pair a command class with its row. The behaviour of most
 * commands comes from the shared area command templates, which receive the owner, the row and the
 * common commandKind. SetMapIdCommand is the exception, with a run of its own that opens a dialog.
 * scheduleAreaCommandRows lists the classes for the plugin's area kind.
 */
#include "areas/schedule_area/schedule_area_commands.h"

#include "areas/schedule_area/nrvn_set_map_id_form.h"

namespace vemo::kairon::pilot_deck {

namespace {

// Shared by all the commands below, and defined first because restrictedPoints reads its update
// text while being initialised. The %1 is Qt's place marker and has to survive a change of
// wording.
const AreaCommandKind commandKind{features::artifact_provider::ArtifactUsage::RestrictedArea, "Restricted Area",
                                  "Failed to add restricted area:%1", "Failed to update restricted area:%1"};

// id, name, button text, tooltip (null: the text), icon, sort key, flags
const AreaCommandRow drawScheduleAreaCommand{"pilotdeck.plugin.schedule_area.command_drawschedulearea",
                                             "Draw Restricted Area",
                                             "Draw\nRestricted Area",
                                             nullptr,
                                             "res/images/icons/DrawBox.png",
                                             12,
                                             1};
// The line break in the button text splits the caption over two lines; the name before it stays on
// one.
const AreaCommandRow selectScheduleAreaCommand{"pilotdeck.plugin.schedule_area.command_selectschedulearea",
                                               "Select Restricted Area",
                                               "Select\nRestricted Area",
                                               nullptr,
                                               "res/images/icons/SelectBox.png",
                                               14,
                                               1};
// Shares sort key 16 with the erase and move rows, so the key alone does not settle the order of
// these three.
const AreaCommandRow editScheduleAreaCommand{"pilotdeck.plugin.schedule_area.command_editshcedulearea",
                                             "Edit Restricted Area",
                                             "Edit",
                                             nullptr,
                                             "res/images/icons/EditRect.png",
                                             16,
                                             0};
// Rows are filled by position, and neighbouring texts would still compile if swapped, so keep the
// order given above the first row.
const AreaCommandRow eraseScheduleAreaCommand{"pilotdeck.plugin.schedule_area.command_eraseschedulearea",
                                              "Erase Restricted Area",
                                              "Erase\nRestricted Area",
                                              nullptr,
                                              "res/images/icons/EraseBox.png",
                                              16,
                                              0};
// The one row with a tooltip of its own, since its button text names none of the three operations
// it covers.
const AreaCommandRow moveScheduleAreaCommand{"pilotdeck.plugin.schedule_area.command_moveschedulearea",
                                             "Move Restricted Area",
                                             "Transform",
                                             "Translate, Rotate, Scale",
                                             "res/images/icons/MoveRect.png",
                                             16,
                                             1};
// Uses the same icon as the select command, so the button text is what tells the two apart. Its
// sort key 18 is also that of the point manager.
const AreaCommandRow setMapIdCommand{"pilotdeck.plugin.schedule_area.command_setmapid",
                                     "Set Map Id",
                                     "Set\nMap Id",
                                     nullptr,
                                     "res/images/icons/SelectBox.png",
                                     18,
                                     0};
// Sort key 17 lies between the edit group at 16 and the two rows at 18.
const AreaCommandRow clearScheduleAreaCommand{"pilotdeck.plugin.schedule_area.command_clearschedulearea",
                                              "Clear Restricted Area",
                                              "Clear\nRestricted Area",
                                              nullptr,
                                              "res/images/icons/ClearBoxs.png",
                                              17,
                                              0};
// The row describes the command itself; the texts for the panel and its two work modes are in
// restrictedPoints below.
const AreaCommandRow extraRestrictedPointMgrCommand{
    "pilotdeck.plugin.schedule_area.command_extra_restricted_point_manager",
    "Extra Restricted Point Manager",
    "Extra\nScheduling Points",
    nullptr,
    "res/images/icons/SchedulingPoint.png",
    18,
    1};

// Describes the extra scheduling points to the shared point manager. The usage matches
// commandKind, and the read and write functions at the end must stay a pair, so that points are
// read from the same place they are written to. The create and move work mode ids have to differ,
// as each names its own mode. A failed update of points uses the same sentence as a failed update
// of an area.
const SchedulingPointMember restrictedPoints{features::artifact_provider::ArtifactUsage::RestrictedArea,
                                             "RestrictedPointManagerWidget",
                                             "pilotdeck.plugin.schedule_area.workmode_create_restricted_point",
                                             "Create Restricted Point",
                                             "pilotdeck.plugin.schedule_area.workmode_move_restricted_point",
                                             "Move Restricted Point",
                                             "right click to create Extra Schedule Points",
                                             "Create Schedule Point",
                                             "Move Schedule Point",
                                             "Remove all Schedule Points",
                                             "Current Restricted Scheduling Points",
                                             "The number of schedule points reaches the maximum.",
                                             commandKind.updateFailureText,
                                             6,
                                             0,
                                             nullptr,
                                             readRestrictedLocations,
                                             writeRestrictedLocations};

} // namespace

// The row passed here gives the command its identity; passing another command's row would give two
// commands one id.
DrawScheduleAreaCommand::DrawScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner)
    : AreaDrawCommand(std::move(owner), drawScheduleAreaCommand, commandKind)
{
}

SelectScheduleAreaCommand::SelectScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner)
    : AreaSelectCommand(std::move(owner), selectScheduleAreaCommand, commandKind)
{
}

// The dialog used for editing is not passed here: it is a template argument of the base in the
// header.
EditScheduleAreaCommand::EditScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner)
    : AreaEditCommand(std::move(owner), editScheduleAreaCommand, commandKind)
{
}

EraseScheduleAreaCommand::EraseScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner)
    : AreaEraseCommand(std::move(owner), eraseScheduleAreaCommand, commandKind)
{
}

MoveScheduleAreaCommand::MoveScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner)
    : AreaMoveCommand(std::move(owner), moveScheduleAreaCommand, commandKind)
{
}

ClearScheduleAreaCommand::ClearScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner)
    : AreaClearCommand(std::move(owner), clearScheduleAreaCommand, commandKind)
{
}

// Builds on the plain command base, not on an area operation. The kind is still passed because the
// base takes it, though run makes no use of it.
SetMapIdCommand::SetMapIdCommand(boost::shared_ptr<ScheduleAreaPlugin> owner)
    : AreaCommandBase(std::move(owner), setMapIdCommand, commandKind) {}

void SetMapIdCommand::run() {
    // A fresh form for every run, so no file or id is carried over from the last one. It lives on
    // the stack, so the runner must be finished with it when runDialog returns.
    NrvnSetMapIdForm form;
    PromptRunner::current().runDialog(form);
}

// Takes one table more than the other commands: restrictedPoints, which fits the shared point
// manager to restricted areas.
ExtraRestrictedPointMgrCommand::ExtraRestrictedPointMgrCommand(boost::shared_ptr<ScheduleAreaPlugin> owner)
    : PointManagerCommand(std::move(owner), extraRestrictedPointMgrCommand, commandKind, restrictedPoints)
{
}

// The list order is the creation order and differs from the sort keys: Set Map Id and the point
// manager, both 18, come before move at 16 and clear at 17. A new command class needs a line here
// as well as its row above.
std::vector<AreaKind<ScheduleAreaPlugin>::CommandRow> scheduleAreaCommandRows()
{
    return {commandRow<DrawScheduleAreaCommand, ScheduleAreaPlugin>(),
            commandRow<SelectScheduleAreaCommand, ScheduleAreaPlugin>(),
            commandRow<EditScheduleAreaCommand, ScheduleAreaPlugin>(),
            commandRow<EraseScheduleAreaCommand, ScheduleAreaPlugin>(),
            commandRow<SetMapIdCommand, ScheduleAreaPlugin>(),
            commandRow<ExtraRestrictedPointMgrCommand, ScheduleAreaPlugin>(),
            commandRow<MoveScheduleAreaCommand, ScheduleAreaPlugin>(),
            commandRow<ClearScheduleAreaCommand, ScheduleAreaPlugin>()};
}

} // namespace vemo::kairon::pilot_deck
