// The SLAM state commands: pause and resume localization, loop closure and
// auxiliary (UWB) mapping, each showing the robot's reported state, and a
// request for a full map synchronisation. Loop closure and auxiliary mapping
// are offered only to robots that support them. GUI thread.
#pragma once

#include "commands/flag_toggle_command.h"
#include "context/application_context.h"

namespace vemo::kairon::pilot_deck {

class ToggleLocalizationCommand : public FlagToggleCommand<ToggleLocalizationCommand> {
public:
    explicit ToggleLocalizationCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return environment().hasRobot(); }

protected:
    bool send(bool enable) override;
};

// Asks the controller of the robot the robot manager has selected.
class ToggleLoopClosureCommand : public FlagToggleCommand<ToggleLoopClosureCommand> {
public:
    explicit ToggleLoopClosureCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override;

protected:
    bool send(bool enable) override;
};

class ToggleAuxiliaryMappingCommand : public FlagToggleCommand<ToggleAuxiliaryMappingCommand> {
public:
    explicit ToggleAuxiliaryMappingCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override;

protected:
    bool send(bool enable) override;
};

class SyncMapCommand : public RowCommand<UncheckableMenuCommandBase<SyncMapCommand>> {
public:
    explicit SyncMapCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return environment().hasRobot(); }
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

} // namespace vemo::kairon::pilot_deck
