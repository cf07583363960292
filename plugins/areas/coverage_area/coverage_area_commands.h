// The commands of the coverage area tab, in creation order. GUI thread.
#pragma once

#include "areas/common/area_commands.h"
#include "areas/coverage_area/add_coverage_area_dlg.h"
#include "areas/coverage_area/coverage_area_painter.h"
#include "areas/coverage_area/coverage_area_plugin.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

// Passes itself as the first template argument, so the base knows the concrete command type at
// compile time. The painter is the third argument and ties drawing to this kind's pens and dialog.
class DrawCoverageAreaCommand
    : public AreaDrawCommand<DrawCoverageAreaCommand, CoverageAreaPlugin, CoverageAreaPainter> {
public:
    // Explicit, so a plug-in pointer never turns into a command by silent conversion.
    explicit DrawCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner);
};

class SelectCoverageAreaCommand : public AreaSelectCommand<SelectCoverageAreaCommand, CoverageAreaPlugin> {
public:
    explicit SelectCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner);
};

// Takes the dialog type as its third argument, so editing uses the same width-only dialog that the
// painter is built over.
class EditCoverageAreaCommand
    : public AreaEditCommand<EditCoverageAreaCommand, CoverageAreaPlugin, addCoverageAreaDlg> {
public:
    explicit EditCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner);
};

class MoveCoverageAreaCommand : public AreaMoveCommand<MoveCoverageAreaCommand, CoverageAreaPlugin> {
public:
    explicit MoveCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner);
};

class EraseCoverageAreaCommand : public AreaEraseCommand<EraseCoverageAreaCommand, CoverageAreaPlugin> {
public:
    explicit EraseCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner);
};

class ClearCoverageAreaCommand : public AreaClearCommand<ClearCoverageAreaCommand, CoverageAreaPlugin> {
public:
    explicit ClearCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner);
};

class SweepCoverageAreaCommand : public AreaSweepCommand<SweepCoverageAreaCommand, CoverageAreaPlugin> {
public:
    explicit SweepCoverageAreaCommand(boost::shared_ptr<CoverageAreaPlugin> owner);
};

// Takes no owner: the plug-in's constructor calls this while the plug-in is still being built. The
// owner reaches a command later, through the command's own constructor.
std::vector<AreaKind<CoverageAreaPlugin>::CommandRow> coverageAreaCommandRows();

} // namespace vemo::kairon::pilot_deck
