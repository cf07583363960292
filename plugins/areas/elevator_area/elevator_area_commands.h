// The commands of the elevator area tab, in creation order. GUI thread.
#pragma once

#include "areas/common/area_commands.h"
#include "areas/elevator_area/elevator_area_painter.h"
#include "areas/elevator_area/elevator_area_plugin.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

class DrawElevatorAreaCommand
    : public AreaDrawCommand<DrawElevatorAreaCommand, ElevatorAreaPlugin, ElevatorAreaPainter> {
public:
    explicit DrawElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner);
};

class SelectElevatorAreaCommand : public AreaSelectCommand<SelectElevatorAreaCommand, ElevatorAreaPlugin> {
public:
    explicit SelectElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner);
};

class EraseElevatorAreaCommand : public AreaEraseCommand<EraseElevatorAreaCommand, ElevatorAreaPlugin> {
public:
    explicit EraseElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner);
};

class ClearElevatorAreaCommand : public AreaClearCommand<ClearElevatorAreaCommand, ElevatorAreaPlugin> {
public:
    explicit ClearElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner);
};

class MoveElevatorAreaCommand : public AreaMoveCommand<MoveElevatorAreaCommand, ElevatorAreaPlugin> {
public:
    explicit MoveElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner);
};

std::vector<AreaKind<ElevatorAreaPlugin>::CommandRow> elevatorAreaCommandRows();

} // namespace vemo::kairon::pilot_deck
