/*
 * Binds each forbidden area command class to its constant row of texts, icon, sort key and flags,
 * and lists the classes for the plug-in. A constructor passes the owner, its own row and the
 * shared commandKind to a base template, which holds the behaviour. forbiddenAreaCommandRows then
 * gives the plug-in's constructor the list of commands. A new command needs a row, a class with
 * its constructor, and an entry in that list.
 */
#include "areas/forbidden_area/forbidden_area_commands.h"

namespace vemo::kairon::pilot_deck {

namespace {

// Shared by all seven constructors below, so the usage and the failure texts are stated once. Keep
// the %1 in both failure texts when rewording them: it is the place marker for the detail.
const AreaCommandKind commandKind{features::artifact_provider::ArtifactUsage::ForbiddenArea, "Forbidden Area",
                                  "Failed to add forbidden area:%1", "Failed to update forbidden area:%1"};

// id, name, button text, tooltip (null: the text), icon, sort key, flags
const AreaCommandRow drawForbiddenAreaCommand{"pilotdeck.plugin.forbidden_area.command_drawforbiddenarea",
                                              "Draw Forbidden Area",
                                              "Draw",
                                              nullptr,
                                              "res/images/icons/DrawBox.png",
                                              10,
                                              1};
// Sort key 12 puts this between Draw (10) and Select (15). The gaps leave room for a new command
// without renumbering the others.
const AreaCommandRow quickDrawForbiddenAreaCommand{"pilotdeck.plugin.forbidden_area.command_quickdrawforbiddenarea",
                                                   "Quick Draw Forbidden Area",
                                                   "Quick Draw",
                                                   nullptr,
                                                   "res/images/icons/QuickDraw.png",
                                                   12,
                                                   1};
const AreaCommandRow selectForbiddenAreaCommand{"pilotdeck.plugin.forbidden_area.command_selectforbiddenarea",
                                                "Select Forbidden Area",
                                                "Select",
                                                nullptr,
                                                "res/images/icons/SelectBox.png",
                                                15,
                                                1};
// Shares sort key 16 with the move row, so the key alone does not settle which of the two comes
// first.
const AreaCommandRow editForbiddenAreaCommand{"pilotdeck.plugin.forbidden_area.command_editforbiddenarea",
                                              "Edit Forbidden Area",
                                              "Edit",
                                              nullptr,
                                              "res/images/icons/EditRect.png",
                                              16,
                                              0};
// The one row here with its own tooltip, because the button text Transform does not say which
// changes it covers. The other rows pass null and so show their button text.
const AreaCommandRow moveForbiddenAreaCommand{"pilotdeck.plugin.forbidden_area.command_moveforbiddenarea",
                                              "Move Forbidden Area",
                                              "Transform",
                                              "Translate, Rotate, Scale",
                                              "res/images/icons/MoveRect.png",
                                              16,
                                              1};
const AreaCommandRow eraseForbiddenAreaCommand{"pilotdeck.plugin.forbidden_area.command_eraseforbiddenarea",
                                               "Erase Forbidden Area",
                                               "Erase",
                                               nullptr,
                                               "res/images/icons/EraseBox.png",
                                               17,
                                               0};
// The highest sort key of the tab, 20, sets this apart from Erase at 17.
const AreaCommandRow clearForbiddenAreaCommand{"pilotdeck.plugin.forbidden_area.command_clearforbiddenarea",
                                               "Clear Forbidden Area",
                                               "Clear",
                                               nullptr,
                                               "res/images/icons/ClearBoxs.png",
                                               20,
                                               0};

} // namespace

// The owner is taken by value and moved on, so handing it to the base costs no extra reference
// count. The base can be named without its template arguments because the class name is inherited
// from it. The six constructors below follow the same pattern and differ only in base and row.
DrawForbiddenAreaCommand::DrawForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner)
    : AreaDrawCommand(std::move(owner), drawForbiddenAreaCommand, commandKind)
{
}

QuickDrawForbiddenAreaCommand::QuickDrawForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner)
    : AreaQuickDrawCommand(std::move(owner), quickDrawForbiddenAreaCommand, commandKind)
{
}

SelectForbiddenAreaCommand::SelectForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner)
    : AreaSelectCommand(std::move(owner), selectForbiddenAreaCommand, commandKind)
{
}

// Pairs with the edit row; the dialog type that goes with it is set in the class declaration, not
// here.
EditForbiddenAreaCommand::EditForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner)
    : AreaEditCommand(std::move(owner), editForbiddenAreaCommand, commandKind)
{
}

MoveForbiddenAreaCommand::MoveForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner)
    : AreaMoveCommand(std::move(owner), moveForbiddenAreaCommand, commandKind)
{
}

EraseForbiddenAreaCommand::EraseForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner)
    : AreaEraseCommand(std::move(owner), eraseForbiddenAreaCommand, commandKind)
{
}

ClearForbiddenAreaCommand::ClearForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner)
    : AreaClearCommand(std::move(owner), clearForbiddenAreaCommand, commandKind)
{
}

// Builds a fresh vector on each call. It names command types only and takes no plug-in, so it can
// run while the plug-in is still being constructed.
std::vector<AreaKind<ForbiddenAreaPlugin>::CommandRow> forbiddenAreaCommandRows()
{
    // Keep Edit ahead of Move: their sort keys are equal, and this list is the only other order
    // given here. A class left out of the list is not handed to the plug-in, even if its row and
    // constructor exist.
    return {commandRow<DrawForbiddenAreaCommand, ForbiddenAreaPlugin>(),
            commandRow<QuickDrawForbiddenAreaCommand, ForbiddenAreaPlugin>(),
            commandRow<SelectForbiddenAreaCommand, ForbiddenAreaPlugin>(),
            commandRow<EditForbiddenAreaCommand, ForbiddenAreaPlugin>(),
            commandRow<MoveForbiddenAreaCommand, ForbiddenAreaPlugin>(),
            commandRow<EraseForbiddenAreaCommand, ForbiddenAreaPlugin>(),
            commandRow<ClearForbiddenAreaCommand, ForbiddenAreaPlugin>()};
}

} // namespace vemo::kairon::pilot_deck
