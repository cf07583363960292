// The "Home Dock" tab: register the charging station in front of the robot
// under a name the user types, and a toggle for the map mode that erases the
// docks inside a dragged rectangle. Both act on the robot selected in the
// workspace. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/robot_answer_wait.h"
#include "host_api/commands/workmode_toggle_command.h"
#include "workspace/workspace_service.h"
#include "context/application_context.h"
#include "workmodes/erase_home_dock_workmode.h"

namespace vemo::kairon::pilot_deck {

// Asks for the name through the main window's home-dock dialog and waits on
// the GUI thread, under the wait cursor and up to a deadline, for the robot to
// register the dock ("display_name" the trimmed name, UTF-8). A refusal or a
// missing answer is shown in a warning box with the single button OK, its
// sentence followed by the robot's line.
class RegisterHomeDockCommand : public RowCommand<UncheckableMenuCommandBase<RegisterHomeDockCommand>> {
public:
    explicit RegisterHomeDockCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return environment().hasRobot(); }
    int execute(boost::shared_ptr<IHistoryManager> history) override;
    void setAnswerWait(std::chrono::milliseconds wait) { answerWait_ = wait; }

private:
    std::chrono::milliseconds answerWait_ = defaultAnswerWait;
};

class RemoveHomeDockCommand
    : public WorkmodeToggleCommand<CheckableMenuCommandBase<RemoveHomeDockCommand>, EraseHomeDockWorkmode,
                                   WorkspaceService> {
public:
    explicit RemoveHomeDockCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return this->environment().hasRobot(); }
};

} // namespace vemo::kairon::pilot_deck
