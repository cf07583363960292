// The commands on how the main window and the live map are shown: centre the
// view on the robot, cycle the camera's follow mode (its icon shows the
// current one), switch full screen (text and icon follow the window) and
// "Navigate to", which resets the map to the default workmode and shows
// checked while that workmode is on top. The shell is borrowed. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/row_command.h"
#include "context/application_context.h"

namespace vemo::kairon::pilot_deck {

class IMainWindowShell;

class FocusRobotCommand : public RowCommand<UncheckableMenuCommandBase<FocusRobotCommand>> {
public:
    explicit FocusRobotCommand(IMainWindowShell* shell, CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return environment().hasWorkspace(); }
    int execute(boost::shared_ptr<IHistoryManager> history) override;

private:
    IMainWindowShell* const shell_;
};

// On the View tab and on the map toolbar; works without a robot.
class FullScreenCommand : public RowCommand<UncheckableCommandBase<FullScreenCommand>> {
public:
    explicit FullScreenCommand(IMainWindowShell* shell, CommandContextPtr context = context::getApplicationContext());
    std::string getIcon(const std::string& key) override;
    std::string getText(const std::string& key) override;
    bool isEnabled() override { return true; }
    int execute(boost::shared_ptr<IHistoryManager> history) override;

private:
    bool fullScreen() const;

    IMainWindowShell* const shell_;
};

class RobotTrackingCommand : public RowCommand<UncheckableMapCommandBase<RobotTrackingCommand>> {
public:
    explicit RobotTrackingCommand(CommandContextPtr context = context::getApplicationContext());
    // By the follow mode; the free-view icon without a workspace.
    std::string getIcon(const std::string& key) override;
    bool isEnabled() override { return environment().hasWorkspace(); }
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

class MoveToCommand : public RowCommand<CheckableMapCommandBase<MoveToCommand>> {
public:
    explicit MoveToCommand(CommandContextPtr context = context::getApplicationContext());
    // The top workmode's name is "Default"; the stored flag is not used.
    bool isChecked() override;
    bool isEnabled() override { return environment().hasRobot(); }
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

} // namespace vemo::kairon::pilot_deck
