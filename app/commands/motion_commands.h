// The commands that move the connected robot: the four drive buttons, which
// move or turn it for as long as they are held with the left button (a move at
// the press and at every repeat, one cancel at the release), Go Home, Cancel
// Action and the Set Way Point toggle. Each acts on the controller of the
// robot the workspace shows, looked up afresh on every call. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/row_command.h"
#include "host_api/commands/workmode_toggle_command.h"
#include "workspace/workspace_service.h"
#include "context/application_context.h"
#include "core/direction.h"
#include "workmodes/set_way_point_workmode.h"

namespace vemo::kairon::pilot_deck {

// Auto-repeat buttons: execute is never called and returns 1.
template <class T>
class DriveCommand : public RowCommand<UncheckableMenuCommandBase<T>> {
public:
    int getButtonFlags() override { return 2; }
    int getAutoRepeatDelay() override { return 100; }
    int getAutoRepeatInterval() override { return 300; }
    bool isEnabled() override { return this->environment().hasRobot(); }
    int execute(boost::shared_ptr<IHistoryManager>) override { return 1; }
    void onPressed(const CommandButtonEvent& event) override;
    // Only the left bit counts: releasing it while the right one is held cancels.
    void onReleased(const CommandButtonEvent& event) override;

protected:
    DriveCommand(const CommandRow& row, core::Direction direction, CommandContextPtr context)
        : RowCommand<UncheckableMenuCommandBase<T>>(row, std::move(context)), direction_(direction)
    {
    }

private:
    const core::Direction direction_;
};

class MoveForwardCommand : public DriveCommand<MoveForwardCommand> {
public:
    explicit MoveForwardCommand(CommandContextPtr context = context::getApplicationContext());
};

class MoveBackwardCommand : public DriveCommand<MoveBackwardCommand> {
public:
    explicit MoveBackwardCommand(CommandContextPtr context = context::getApplicationContext());
};

class TurnRightCommand : public DriveCommand<TurnRightCommand> {
public:
    explicit TurnRightCommand(CommandContextPtr context = context::getApplicationContext());
};

class TurnLeftCommand : public DriveCommand<TurnLeftCommand> {
public:
    explicit TurnLeftCommand(CommandContextPtr context = context::getApplicationContext());
};

class GoHomeCommand : public RowCommand<UncheckableMenuCommandBase<GoHomeCommand>> {
public:
    explicit GoHomeCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return environment().hasRobot(); }
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

class CancelActionCommand : public RowCommand<UncheckableMapCommandBase<CancelActionCommand>> {
public:
    explicit CancelActionCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return environment().hasRobot(); }
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

class SetWayPointCommand
    : public WorkmodeToggleCommand<CheckableMenuCommandBase<SetWayPointCommand>, SetWayPointWorkmode,
                                   WorkspaceService> {
public:
    static constexpr const char* commandId = SetWayPointWorkmode::ownerId;

    explicit SetWayPointCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return this->environment().hasRobot(); }
};

} // namespace vemo::kairon::pilot_deck
