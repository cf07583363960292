// The commands of the dangerous area tab, in creation order. GUI thread.
#pragma once

#include "areas/common/area_commands.h"
#include "areas/dangerous_area/dangerous_area_painter.h"
#include "areas/dangerous_area/dangerous_area_plugin.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

// Ties the shared draw, select, erase, move and clear commands to dangerous areas. Each class
// passes itself as the first argument of its base template, so the base knows the concrete command
// at compile time; drawing alone also names the painter type.
class DrawDangerousAreaCommand
    : public AreaDrawCommand<DrawDangerousAreaCommand, DangerousAreaPlugin, DangerousAreaPainter> {
public:
    explicit DrawDangerousAreaCommand(boost::shared_ptr<DangerousAreaPlugin> owner);
};

class SelectDangerousAreaMapCommand : public AreaSelectCommand<SelectDangerousAreaMapCommand, DangerousAreaPlugin> {
public:
    explicit SelectDangerousAreaMapCommand(boost::shared_ptr<DangerousAreaPlugin> owner);
};

class EraseDangerousAreaMapCommand : public AreaEraseCommand<EraseDangerousAreaMapCommand, DangerousAreaPlugin> {
public:
    explicit EraseDangerousAreaMapCommand(boost::shared_ptr<DangerousAreaPlugin> owner);
};

class MoveDangerousAreaCommand : public AreaMoveCommand<MoveDangerousAreaCommand, DangerousAreaPlugin> {
public:
    explicit MoveDangerousAreaCommand(boost::shared_ptr<DangerousAreaPlugin> owner);
};

class ClearDangerousAreaMapCommand : public AreaClearCommand<ClearDangerousAreaMapCommand, DangerousAreaPlugin> {
public:
    explicit ClearDangerousAreaMapCommand(boost::shared_ptr<DangerousAreaPlugin> owner);
};

// Takes no plug-in, because DangerousAreaPlugin calls it while building the argument for its own
// base constructor, before there is an object that could own a command.
std::vector<AreaKind<DangerousAreaPlugin>::CommandRow> dangerousAreaCommandRows();

} // namespace vemo::kairon::pilot_deck
