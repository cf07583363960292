// The commands of the elevator area tab, in creation order. GUI thread.
#pragma once

#include "areas/common/area_commands.h"
#include "areas/common/input_destination_dlg.h"
#include "areas/common/scheduling_point_manager_command.h"
#include "areas/common/scheduling_point_panel.h"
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

// Both close the scheduling-point panel: its area is gone.
class EraseElevatorAreaCommand : public AreaEraseCommand<EraseElevatorAreaCommand, ElevatorAreaPlugin> {
public:
    explicit EraseElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner);

protected:
    void act(IWorkspace& workspace, IRobotController& controller) override;
};

class ClearElevatorAreaCommand : public AreaClearCommand<ClearElevatorAreaCommand, ElevatorAreaPlugin> {
public:
    explicit ClearElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner);

protected:
    void act(IWorkspace& workspace, IRobotController& controller) override;
};

class MoveElevatorAreaCommand : public AreaMoveCommand<MoveElevatorAreaCommand, ElevatorAreaPlugin> {
public:
    explicit MoveElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner);
};

using CreateSchedulingPointWorkmode = CreatePointWorkmode<ElevatorAreaPlugin>;
using MoveSchedulingPointWorkmode = MovePointWorkmode<ElevatorAreaPlugin>;
using SchedulingPointManagerWidget = SchedulingPointPanel<ElevatorAreaPlugin, inputDestinationDlg>;

class ExtraSchePointMgrCommand
    : public PointManagerCommand<ExtraSchePointMgrCommand, ElevatorAreaPlugin, SchedulingPointManagerWidget> {
public:
    explicit ExtraSchePointMgrCommand(boost::shared_ptr<ElevatorAreaPlugin> owner);
};

std::vector<AreaKind<ElevatorAreaPlugin>::CommandRow> elevatorAreaCommandRows();

} // namespace vemo::kairon::pilot_deck
