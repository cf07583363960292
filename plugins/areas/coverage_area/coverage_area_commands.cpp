/*
 * Gives the commands of the coverage area tab their constants and lists them for the plug-in. Each
 * constructor hands the owner, its own row and the shared commandKind to the area command template
 * it derives from, and the behaviour comes from that template. coverageAreaCommandRows makes one
 * entry per command class, and the plug-in's constructor passes that list on to its base. A change
 * of label, icon or order is therefore made here, a change of behaviour in the templates.
 */
#include "areas/coverage_area/coverage_area_commands.h"

namespace vemo::kairon::pilot_deck {

namespace {

// Shared by all the commands below, so the usage and the messages cannot differ between them. Both
// messages end in a %1 place marker of the QString::arg kind; keep it when rewording.
const AreaCommandKind commandKind{features::artifact_provider::ArtifactUsage::CoverageArea, "Coverage Area",
                                  "Failed to add Coverage Area:%1", "Failed to update Coverage Area:%1"};

// id, name, button text, tooltip (null: the text), icon, sort key, flags
const AreaCommandRow drawCoverageAreaCommand{"pilotdeck.plugin.coverage_area.command_draw_coverage_area",
                                             "Draw Coverage Area",
                                             "Draw",
                                             nullptr,
                                             "res/images/icons/DrawBox.png",
                                             10,
                                             1};
// With a null tooltip the button text, here "Select", serves as the tooltip too.
const AreaCommandRow selectCoverageAreaCommand{"pilotdeck.plugin.coverage_area.command_select_coverage_area",
                                               "Select Coverage Area",
                                               "Select",
                                               nullptr,
                                               "res/images/icons/SelectBox.png",
                                               15,
                                               1};
// Shares sort key 16 with the move command, so the key alone does not order the two; in the list
// at the end edit comes before move.
const AreaCommandRow editCoverageAreaCommand{"pilotdeck.plugin.coverage_area.command_edit_coverage_area",
                                             "Edit Coverage Area",
                                             "Edit",
                                             nullptr,
                                             "res/images/icons/EditRect.png",
                                             16,
                                             0};
// Has a tooltip of its own because "Transform" alone does not tell which changes it covers. The
// last part of the id is written without inner underscores, unlike the other ids here, so copy the
// id literally rather than deriving it from the name.
const AreaCommandRow moveCoverageAreaCommand{"pilotdeck.plugin.coverage_area.command_movecoveragearea",
                                             "Move Coverage Area",
                                             "Transform",
                                             "Translate, Rotate, Scale",
                                             "res/images/icons/MoveRect.png",
                                             16,
                                             1};
const AreaCommandRow eraseCoverageAreaCommand{"pilotdeck.plugin.coverage_area.command_erase_coverage_area",
                                              "Erase Coverage Area",
                                              "Erase",
                                              nullptr,
                                              "res/images/icons/EraseBox.png",
                                              17,
                                              0};
const AreaCommandRow clearCoverageAreaCommand{"pilotdeck.plugin.coverage_area.command_clear_coverage_area",
                                              "Clear Coverage Area",
                                              "Clear",
                                              nullptr,
                                              "res/images/icons/ClearBoxs.png",
                                              20,
                                              0};
// Has the highest sort key of the rows, 21, one above clear.
const AreaCommandRow sweepCoverageAreaCommand{"pilotdeck.plugin.coverage_area.command_sweep_coverage_area",
                                              "Sweep Coverage Area",
                                              "Sweep",
                                              nullptr,
                                              "res/images/icons/SweepRect.png",
                                              21,
                                              0};

} // namespace

// The base is named without its template arguments, which are spelled once, in the header. The row
// and the kind have static storage, so they outlive the constructor call whether the base copies
// them or keeps references. The constructors below follow the same pattern.
DrawCoverageAreaCommand::DrawCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner)
    : AreaDrawCommand(std::move(owner), drawCoverageAreaCommand, commandKind)
{
}

SelectCoverageAreaCommand::SelectCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner)
    : AreaSelectCommand(std::move(owner), selectCoverageAreaCommand, commandKind)
{
}

EditCoverageAreaCommand::EditCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner)
    : AreaEditCommand(std::move(owner), editCoverageAreaCommand, commandKind)
{
}

MoveCoverageAreaCommand::MoveCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner)
    : AreaMoveCommand(std::move(owner), moveCoverageAreaCommand, commandKind)
{
}

EraseCoverageAreaCommand::EraseCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner)
    : AreaEraseCommand(std::move(owner), eraseCoverageAreaCommand, commandKind)
{
}

ClearCoverageAreaCommand::ClearCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner)
    : AreaClearCommand(std::move(owner), clearCoverageAreaCommand, commandKind)
{
}

SweepCoverageAreaCommand::SweepCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner)
    : AreaSweepCommand(std::move(owner), sweepCoverageAreaCommand, commandKind)
{
}

// A new command needs a class in the header, a row above and an entry here; without the entry it
// is missing from the list that the plug-in passes to its base.
std::vector<AreaKind<CoverageAreaPlugin>::CommandRow> coverageAreaCommandRows()
{
    // The entries name types only, so no command is constructed from an owner here. Their order
    // agrees with the sort keys, 10, 15, 16, 16, 17, 20, 21; keep the two in step when inserting
    // one.
    return {commandRow<DrawCoverageAreaCommand, CoverageAreaPlugin>(),
            commandRow<SelectCoverageAreaCommand, CoverageAreaPlugin>(),
            commandRow<EditCoverageAreaCommand, CoverageAreaPlugin>(),
            commandRow<MoveCoverageAreaCommand, CoverageAreaPlugin>(),
            commandRow<EraseCoverageAreaCommand, CoverageAreaPlugin>(),
            commandRow<ClearCoverageAreaCommand, CoverageAreaPlugin>(),
            commandRow<SweepCoverageAreaCommand, CoverageAreaPlugin>()};
}

} // namespace vemo::kairon::pilot_deck
