/*
 * Binds each maintenance area command class to its constant row and lists the classes for the
 * plug-in. Every constructor hands the owner, its row and the shared commandKind to a base
 * template that holds the behaviour. maintenanceAreaCommandRows passes the command types to the
 * plug-in's constructor. Rows, constructors and list have to be kept in step when a command is
 * added or removed.
 */
#include "areas/maintenance_area/maintenance_area_commands.h"

namespace vemo::kairon::pilot_deck {

namespace {

// Both failure texts are empty, unlike those of the forbidden area. No command in this tab is an
// edit command or names a dialog.
const AreaCommandKind commandKind{features::artifact_provider::ArtifactUsage::MaintenanceArea, "Maintenance Area", "",
                                  ""};

// id, name, button text, tooltip (null: the text), icon, sort key, flags
const AreaCommandRow drawMaintenanceAreaMapCommand{"pilotdeck.plugin.maintenance_area.command_drawmaintenanceareamap",
                                                   "Draw Maitenance Area",
                                                   "Draw\nMaintenance Area",
                                                   nullptr,
                                                   "res/images/icons/DrawBox.png",
                                                   12,
                                                   1};
// The id ends in maintenancearea although the class name has Map in it, while the draw, erase and
// clear ids end in maintenanceareamap. Copy ids from these rows rather than deriving them from
// class names.
const AreaCommandRow selectMaintenanceAreaMapCommand{"pilotdeck.plugin.maintenance_area.command_selectmaintenancearea",
                                                     "Select Maintenance Area",
                                                     "Select\nMaintenance Area",
                                                     nullptr,
                                                     "res/images/icons/SelectBox.png",
                                                     14,
                                                     1};
// Shares sort key 16 with the move row, so the key alone does not order the two.
const AreaCommandRow eraseMaintenanceAreaMapCommand{"pilotdeck.plugin.maintenance_area.command_erasemaintenanceareamap",
                                                    "Erase Maintenance Area",
                                                    "Erase\nMaintenance Area",
                                                    nullptr,
                                                    "res/images/icons/EraseBox.png",
                                                    16,
                                                    0};
// The tooltip lists no rotation, unlike the forbidden area's Translate, Rotate, Scale. It is given
// here because the button text Transform does not name the changes; the other rows pass null and
// use their text.
const AreaCommandRow moveMaintenanceAreaCommand{"pilotdeck.plugin.maintenance_area.command_movemaintenancearea",
                                                "Move Maintenance Area",
                                                "Transform",
                                                "Translate, Scale",
                                                "res/images/icons/MoveRect.png",
                                                16,
                                                1};
const AreaCommandRow clearMaintenanceAreaMapCommand{"pilotdeck.plugin.maintenance_area.command_clearmaintenanceareamap",
                                                    "Clear Maintenance Area",
                                                    "Clear\nMaintenance Area",
                                                    nullptr,
                                                    "res/images/icons/ClearBoxs.png",
                                                    17,
                                                    0};

} // namespace

// Uses the box draw base, not the draw base of the forbidden area, so no painter type is involved.
// The owner is moved on to avoid another reference count, as in the constructors below.
DrawMaintenanceAreaMapCommand::DrawMaintenanceAreaMapCommand(boost::shared_ptr<MaintenanceAreaPlugin> owner)
    : AreaBoxDrawCommand(std::move(owner), drawMaintenanceAreaMapCommand, commandKind)
{
}

SelectMaintenanceAreaMapCommand::SelectMaintenanceAreaMapCommand(boost::shared_ptr<MaintenanceAreaPlugin> owner)
    : AreaSelectCommand(std::move(owner), selectMaintenanceAreaMapCommand, commandKind)
{
}

EraseMaintenanceAreaMapCommand::EraseMaintenanceAreaMapCommand(boost::shared_ptr<MaintenanceAreaPlugin> owner)
    : AreaEraseCommand(std::move(owner), eraseMaintenanceAreaMapCommand, commandKind)
{
}

// Only the row and the usage in commandKind set this apart from the forbidden area's move command;
// both use the same base template.
MoveMaintenanceAreaCommand::MoveMaintenanceAreaCommand(boost::shared_ptr<MaintenanceAreaPlugin> owner)
    : AreaMoveCommand(std::move(owner), moveMaintenanceAreaCommand, commandKind)
{
}

ClearMaintenanceAreaMapCommand::ClearMaintenanceAreaMapCommand(boost::shared_ptr<MaintenanceAreaPlugin> owner)
    : AreaClearCommand(std::move(owner), clearMaintenanceAreaMapCommand, commandKind)
{
}

// Needs no plug-in instance, so the plug-in's constructor can call it while building its base.
std::vector<AreaKind<MaintenanceAreaPlugin>::CommandRow> maintenanceAreaCommandRows()
{
    // Erase stands before Move, which matters as their sort keys are equal. The other entries
    // follow their keys: 12, 14, then 17 at the end.
    return {commandRow<DrawMaintenanceAreaMapCommand, MaintenanceAreaPlugin>(),
            commandRow<SelectMaintenanceAreaMapCommand, MaintenanceAreaPlugin>(),
            commandRow<EraseMaintenanceAreaMapCommand, MaintenanceAreaPlugin>(),
            commandRow<MoveMaintenanceAreaCommand, MaintenanceAreaPlugin>(),
            commandRow<ClearMaintenanceAreaMapCommand, MaintenanceAreaPlugin>()};
}

} // namespace vemo::kairon::pilot_deck
