// The "Virtual Wall" tab: draw walls as a line, a rectangle or a free curve,
// select walls, drag the selected walls (or their joined end points) and
// erase them. Each puts its workmode on the workspace's stack; the geometry
// comes back through the workmode's callback, which sends it to the
// controller of the robot selected at that moment (none selected: nothing is
// sent). Drawn walls shorter than 0.05 m are dropped, so a click sends
// nothing. A draw or erase returns at once and its answer is watched as an
// operator's change, a move awaits each answer; what the robot made of it
// shows in the next poll of its walls. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/robot_answer_wait.h"
#include "host_api/commands/workmode_toggle_command.h"
#include "host_api/controller/i_robot_controller.h"
#include "workspace/workspace_service.h"
#include "context/application_context.h"
#include "workmodes/box_drawing_workmodes.h"
#include "workmodes/line_drawing_workmodes.h"
#include "workmodes/move_workmode.h"
#include "workmodes/select_workmodes.h"

namespace vemo::kairon::pilot_deck {

class OperatorChange;

// The host's colour of walls being drawn, selected or moved.
constexpr uint32_t wallColour = 0xFFA60909;

// Sends the walls of at least 0.05 m: one addLine for a single drawn line, else
// one addLines, watched as the operator's change name; a refusal or failure is
// shown, naming the robot.
void sendDrawnWalls(const CommandEnvironment& environment, std::vector<core::Line> walls, bool single,
                    const QString& name, std::chrono::milliseconds wait);

// What the three drawing commands share: a robot to draw on, and how long its
// answer to a drawn wall is watched.
template <class T, class Workmode>
class WallDrawCommand : public WorkmodeToggleCommand<CheckableMenuCommandBase<T>, Workmode, WorkspaceService> {
public:
    bool isEnabled() override { return this->environment().hasRobot(); }
    void setAnswerWait(std::chrono::milliseconds wait) { answerWait_ = wait; }

protected:
    using WorkmodeToggleCommand<CheckableMenuCommandBase<T>, Workmode, WorkspaceService>::WorkmodeToggleCommand;

    // The workmode's sender of walls, holding what it needs by value: the command may go first.
    // name: translated.
    auto sender(const std::string& name, bool single) const
    {
        return [environment = this->environment(), name = QString::fromStdString(name), single,
                wait = answerWait_](std::vector<core::Line> walls) {
            sendDrawnWalls(environment, std::move(walls), single, name, wait);
        };
    }

private:
    std::chrono::milliseconds answerWait_ = defaultAnswerWait;
};

class DrawLineWallCommand : public WallDrawCommand<DrawLineWallCommand, CreateLineWorkmode> {
public:
    explicit DrawLineWallCommand(CommandContextPtr context = context::getApplicationContext());

protected:
    boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<WorkspaceService>& workspace) override;
};

class DrawRectangleWallCommand : public WallDrawCommand<DrawRectangleWallCommand, CreateRectangleWorkmode> {
public:
    explicit DrawRectangleWallCommand(CommandContextPtr context = context::getApplicationContext());

protected:
    boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<WorkspaceService>& workspace) override;
};

class DrawCurveWallCommand : public WallDrawCommand<DrawCurveWallCommand, CreateCurveWorkmode> {
public:
    explicit DrawCurveWallCommand(CommandContextPtr context = context::getApplicationContext());

protected:
    boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<WorkspaceService>& workspace) override;
};

class SelectWallCommand
    : public WorkmodeToggleCommand<CheckableMenuCommandBase<SelectWallCommand>, SelectWorkmode, WorkspaceService> {
public:
    explicit SelectWallCommand(CommandContextPtr context = context::getApplicationContext());
    // Also needs a wall on the robot.
    bool isEnabled() override;

protected:
    boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<WorkspaceService>& workspace) override;
};

// Pushes the move workmode above the select workmode and its selection. The
// moved walls go to the robot in one move request, and only those that
// changed; a robot without that request gets remove-then-add for good, the
// original wall put back when its moved form is refused. Any other failure is
// shown in a warning box and the walls stay as the robot has them. Each
// answer is awaited on the GUI thread under the wait cursor, up to a deadline.
class MoveWallCommand : public RowCommand<CheckableMenuCommandBase<MoveWallCommand>> {
public:
    explicit MoveWallCommand(CommandContextPtr context = context::getApplicationContext());
    // A workspace, the select workmode in its stack and a selected wall.
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;

    void onWallsMoved(const std::vector<core::Line>& walls);
    bool moveLinesSupported() const { return moveLinesSupported_; }
    void setAnswerWait(std::chrono::milliseconds wait) { answerWait_ = wait; }

private:
    // Stops at the first wall the robot keeps or fails; a failure is shown.
    void moveOneByOne(OperatorChange& change, IRobotController& controller, const std::vector<core::Line>& moved,
                      const std::vector<core::Line>& originals);
    // Walls whose move the robot did not confirm: the selection shows them where
    // the robot holds them and follows what it reports; error, when given, is said once.
    void unsettled(OperatorChange& change, const std::exception* error, const std::vector<core::Line>& moved,
                   const std::vector<core::Line>& originals, const IRobotController::RequestFuture<bool>& answer);

    bool moveLinesSupported_ = true;
    std::chrono::milliseconds answerWait_ = defaultAnswerWait;
};

// Removes the selected walls on the robot, in selection order, empties the
// wall selection and goes back to the select workmode; then watches the
// robot's answers, the walls whose removal failed named in one warning box.
class EraseWallCommand : public RowCommand<UncheckableMenuCommandBase<EraseWallCommand>> {
public:
    explicit EraseWallCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;
    void setAnswerWait(std::chrono::milliseconds wait) { answerWait_ = wait; }

private:
    std::chrono::milliseconds answerWait_ = defaultAnswerWait;
};

} // namespace vemo::kairon::pilot_deck
