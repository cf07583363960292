/*
 * Gives the commands of the dangerous area tab their constants and lists them for the plug-in
 * type. Each constructor passes the owner, its own row and the shared commandKind to its area
 * command base, and dangerousAreaCommandRows makes one entry per command class. The list has draw,
 * select, erase, move and clear, but unlike that of the coverage areas no edit or sweep.
 */
#include "areas/dangerous_area/dangerous_area_commands.h"

namespace vemo::kairon::pilot_deck {

namespace {

// One object for all the commands below, so they agree on the usage and the messages. Keep the %1
// place marker in both messages when rewording them.
const AreaCommandKind commandKind{features::artifact_provider::ArtifactUsage::DangerousArea, "Dangerous Area",
                                  "Failed to add dangerous area:%1", "Failed to update dangerous area:%1"};

// id, name, button text, tooltip (null: the text), icon, sort key, flags
const AreaCommandRow drawDangerousAreaCommand{"pilotdeck.plugin.dangerous_area.command_drawdangerousarea",
                                              "Draw Dangerous Area",
                                              "Draw\nDangerous Area",
                                              nullptr,
                                              "res/images/icons/DrawBox.png",
                                              12,
                                              1};
// The line break puts the button text on two lines. As the tooltip is null, that same text, break
// included, stands in for it.
const AreaCommandRow selectDangerousAreaMapCommand{"pilotdeck.plugin.dangerous_area.command_selectdangerousarea",
                                                   "Select Dangerous Area",
                                                   "Select\nDangerous Area",
                                                   nullptr,
                                                   "res/images/icons/SelectBox.png",
                                                   14,
                                                   1};
// Shares sort key 16 with the move command, so the key alone does not order the two; in the list
// at the end erase comes first.
const AreaCommandRow eraseDangerousAreaMapCommand{"pilotdeck.plugin.dangerous_area.command_erasedangerousareamap",
                                                  "Erase Dangerous Area",
                                                  "Erase\nDangerous Area",
                                                  nullptr,
                                                  "res/images/icons/EraseBox.png",
                                                  16,
                                                  0};
// The only row here with its own tooltip, as the short text "Transform" names neither the area nor
// the changes covered.
const AreaCommandRow moveDangerousAreaCommand{"pilotdeck.plugin.dangerous_area.command_movedangerousarea",
                                              "Move Dangerous Area",
                                              "Transform",
                                              "Translate, Rotate, Scale",
                                              "res/images/icons/MoveRect.png",
                                              16,
                                              1};
const AreaCommandRow clearDangerousAreaMapCommand{"pilotdeck.plugin.dangerous_area.command_cleardangerousareamap",
                                                  "Clear Dangerous Area",
                                                  "Clear\nDangerous Area",
                                                  nullptr,
                                                  "res/images/icons/ClearBoxs.png",
                                                  17,
                                                  0};

} // namespace

// The owner pointer is moved on, so the parameter is empty once the base is constructed; a body
// added here must not use it. The same holds for the constructors below.
DrawDangerousAreaCommand::DrawDangerousAreaCommand(boost::shared_ptr<DangerousAreaPlugin> owner)
    : AreaDrawCommand(std::move(owner), drawDangerousAreaCommand, commandKind)
{
}

SelectDangerousAreaMapCommand::SelectDangerousAreaMapCommand(boost::shared_ptr<DangerousAreaPlugin> owner)
    : AreaSelectCommand(std::move(owner), selectDangerousAreaMapCommand, commandKind)
{
}

EraseDangerousAreaMapCommand::EraseDangerousAreaMapCommand(boost::shared_ptr<DangerousAreaPlugin> owner)
    : AreaEraseCommand(std::move(owner), eraseDangerousAreaMapCommand, commandKind)
{
}

MoveDangerousAreaCommand::MoveDangerousAreaCommand(boost::shared_ptr<DangerousAreaPlugin> owner)
    : AreaMoveCommand(std::move(owner), moveDangerousAreaCommand, commandKind)
{
}

ClearDangerousAreaMapCommand::ClearDangerousAreaMapCommand(boost::shared_ptr<DangerousAreaPlugin> owner)
    : AreaClearCommand(std::move(owner), clearDangerousAreaMapCommand, commandKind)
{
}

// A command class is offered to the plug-in only through an entry here, so a new one needs its
// class, its row above and a line in this list.
std::vector<AreaKind<DangerousAreaPlugin>::CommandRow> dangerousAreaCommandRows()
{
    // The order agrees with the sort keys, 12, 14, 16, 16, 17. Moving an entry without changing
    // its key would make the two disagree.
    return {commandRow<DrawDangerousAreaCommand, DangerousAreaPlugin>(),
            commandRow<SelectDangerousAreaMapCommand, DangerousAreaPlugin>(),
            commandRow<EraseDangerousAreaMapCommand, DangerousAreaPlugin>(),
            commandRow<MoveDangerousAreaCommand, DangerousAreaPlugin>(),
            commandRow<ClearDangerousAreaMapCommand, DangerousAreaPlugin>()};
}

} // namespace vemo::kairon::pilot_deck
