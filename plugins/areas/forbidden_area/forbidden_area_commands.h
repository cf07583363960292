// The commands of the forbidden area tab, in creation order. GUI thread.
#pragma once

#include "areas/common/area_commands.h"
#include "areas/forbidden_area/add_forbidden_area_dlg.h"
#include "areas/forbidden_area/forbidden_area_painter.h"
#include "areas/forbidden_area/forbidden_area_plugin.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

// Passes itself as the first template argument, as every command here does, so the base knows the
// concrete type at compile time. The painter type brings the dialog with it, since
// ForbiddenAreaPainter is built over addForbiddenAreaDlg.
class DrawForbiddenAreaCommand
    : public AreaDrawCommand<DrawForbiddenAreaCommand, ForbiddenAreaPlugin, ForbiddenAreaPainter> {
public:
    explicit DrawForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner);
};

// Names neither a painter nor a dialog, unlike the plain draw command.
class QuickDrawForbiddenAreaCommand : public AreaQuickDrawCommand<QuickDrawForbiddenAreaCommand, ForbiddenAreaPlugin> {
public:
    explicit QuickDrawForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner);
};

class SelectForbiddenAreaCommand : public AreaSelectCommand<SelectForbiddenAreaCommand, ForbiddenAreaPlugin> {
public:
    explicit SelectForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner);
};

// Names the dialog directly, as no painter is involved. It is the same type the painter uses, so a
// change to addForbiddenAreaDlg affects both drawing and editing.
class EditForbiddenAreaCommand
    : public AreaEditCommand<EditForbiddenAreaCommand, ForbiddenAreaPlugin, addForbiddenAreaDlg> {
public:
    explicit EditForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner);
};

class MoveForbiddenAreaCommand : public AreaMoveCommand<MoveForbiddenAreaCommand, ForbiddenAreaPlugin> {
public:
    explicit MoveForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner);
};

class EraseForbiddenAreaCommand : public AreaEraseCommand<EraseForbiddenAreaCommand, ForbiddenAreaPlugin> {
public:
    explicit EraseForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner);
};

class ClearForbiddenAreaCommand : public AreaClearCommand<ClearForbiddenAreaCommand, ForbiddenAreaPlugin> {
public:
    explicit ClearForbiddenAreaCommand(boost::shared_ptr<ForbiddenAreaPlugin> owner);
};

// One entry per class above, in the same order; extend it together with the classes.
std::vector<AreaKind<ForbiddenAreaPlugin>::CommandRow> forbiddenAreaCommandRows();

} // namespace vemo::kairon::pilot_deck
