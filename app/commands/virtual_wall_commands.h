// The "Virtual Wall" tab: draw walls as a line, a rectangle or a free curve,
// select walls, drag the selected walls (or their joined end points) and
// erase them. Each puts its workmode on the workspace's stack; the geometry
// comes back through the workmode's callback, which sends it to the
// controller of the robot selected at that moment (none selected: nothing is
// sent). Drawn walls shorter than 0.05 m are dropped, so a click sends
// nothing. The robot's answer shows in the next poll of its walls. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/robot_answer_wait.h"
#include "host_api/commands/workmode_toggle_command.h"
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

// Sends the walls of at least 0.05 m: one addLine for a single drawn line, else one addLines.
void sendDrawnWalls(const CommandEnvironment& environment, std::vector<core::Line> walls, bool single);

class DrawLineWallCommand
    : public WorkmodeToggleCommand<CheckableMenuCommandBase<DrawLineWallCommand>, CreateLineWorkmode,
                                   WorkspaceService> {
public:
    explicit DrawLineWallCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return this->environment().hasRobot(); }

protected:
    boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<WorkspaceService>& workspace) override;
};

class DrawRectangleWallCommand
    : public WorkmodeToggleCommand<CheckableMenuCommandBase<DrawRectangleWallCommand>, CreateRectangleWorkmode,
                                   WorkspaceService> {
public:
    explicit DrawRectangleWallCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return this->environment().hasRobot(); }

protected:
    boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<WorkspaceService>& workspace) override;
};

class DrawCurveWallCommand
    : public WorkmodeToggleCommand<CheckableMenuCommandBase<DrawCurveWallCommand>, CreateCurveWorkmode,
                                   WorkspaceService> {
public:
    explicit DrawCurveWallCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return this->environment().hasRobot(); }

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

    bool moveLinesSupported_ = true;
    std::chrono::milliseconds answerWait_ = defaultAnswerWait;
};

// Removes the selected walls on the robot, in selection order and without
// waiting, empties the wall selection and goes back to the select workmode.
class EraseWallCommand : public RowCommand<UncheckableMenuCommandBase<EraseWallCommand>> {
public:
    explicit EraseWallCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

} // namespace vemo::kairon::pilot_deck
