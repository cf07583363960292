// The commands of the elevator area tab, in creation order. GUI thread.
#pragma once

#include "areas/common/area_commands.h"
#include "areas/common/input_destination_dlg.h"
#include "areas/common/scheduling_point_manager_command.h"
#include "areas/common/scheduling_point_panel.h"
#include "areas/elevator_area/elevator_area_painter.h"
#include "areas/elevator_area/elevator_area_plugin.h"

#include <boost/optional.hpp>

#include <string>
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

// The elevator id of the one selected elevator area; none when it has none,
// or an empty one, which the robot could not match.
boost::optional<std::string> selectedElevatorId(IWorkspace& workspace);

// Sends the robot through the elevator of the one selected area, leaves
// selecting whatever the answer, and watches the answer: a failing or
// unanswered request shows its message, the step, the elevator and the
// robot; nothing is said of one the robot takes.
template <class T>
class ElevatorPassageCommand : public AreaActionCommand<T, ElevatorAreaPlugin> {
public:
    bool isEnabled() override { return this->hasRobot() && selectedCount(*this->workspace(), this->usage()) == 1; }

protected:
    using AreaActionCommand<T, ElevatorAreaPlugin>::AreaActionCommand;

    using Request = IRobotController::RequestFuture<actions::MoveAction>;
    // None when the operator cancelled: nothing was sent.
    virtual boost::optional<Request> pass(IRobotController& controller, const std::string& elevatorId) = 0;
    // Translated: "enter the elevator".
    virtual QString step() const = 0;

    void act(IWorkspace& workspace, IRobotController& controller) override
    {
        const auto elevatorId = selectedElevatorId(workspace);
        if (!elevatorId)
            return;
        const QString named = areaStepLine(step()) + QLatin1Char('\n') +
                              areaText("Elevator: %1").arg(QString::fromStdString(*elevatorId));
        boost::optional<Request> request;
        try {
            request = pass(controller, *elevatorId);
        } catch (const std::exception& error) {
            showAreaFailure("", error, named);
            return;
        }
        if (!request)
            return;
        leaveSelecting(workspace);
        const auto robot = this->owner()->getCurrentRobot();
        OperatorChange::watch(robot ? robot->getId() : std::string(), step(), *request, this->answerWait(),
                              [named](OperatorChange& change, const Request& answer) {
                                  try {
                                      change.answerOf(answer);
                                  } catch (const std::exception& error) {
                                      showAreaFailure("", error, named, change.robotLine());
                                  }
                              });
    }
};

class EnterElevatorAreaCommand : public ElevatorPassageCommand<EnterElevatorAreaCommand> {
public:
    explicit EnterElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner);

private:
    boost::optional<Request> pass(IRobotController& controller, const std::string& elevatorId) override;
    QString step() const override;
};

// Asks for the destination after the elevator first.
class LeaveElevatorAreaCommand : public ElevatorPassageCommand<LeaveElevatorAreaCommand> {
public:
    explicit LeaveElevatorAreaCommand(boost::shared_ptr<ElevatorAreaPlugin> owner);

private:
    boost::optional<Request> pass(IRobotController& controller, const std::string& elevatorId) override;
    QString step() const override;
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
