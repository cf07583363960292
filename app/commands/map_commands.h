// The commands on the robot's map data: clear the explore map or the auxiliary
// (UWB) map after the user confirms, pause and resume map updating (shown from
// the robot's mapping flag), and clear every virtual wall. Requests go to the
// controller of the robot the workspace shows and are not waited for.
// GUI thread.
#pragma once

#include "commands/flag_toggle_command.h"
#include "context/application_context.h"

namespace vemo::kairon::pilot_deck {

// Asks "Do you wish to clear the existing map data?"; on Yes the points of
// interest go first (when their plug-in is loaded), then the explore map.
class ClearMapCommand : public RowCommand<UncheckableMenuCommandBase<ClearMapCommand>> {
public:
    explicit ClearMapCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return environment().hasRobot(); }
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

// The name is spelled so.
class ClearAuxilialyMapCommand : public RowCommand<UncheckableMenuCommandBase<ClearAuxilialyMapCommand>> {
public:
    explicit ClearAuxilialyMapCommand(CommandContextPtr context = context::getApplicationContext());
    // Only for robots that support UWB maps.
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

class ToggleMappingCommand : public FlagToggleCommand<ToggleMappingCommand> {
public:
    explicit ToggleMappingCommand(CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return environment().hasRobot(); }

protected:
    bool send(bool enable) override;
};

// Also empties the selection and takes the select workmode, with everything
// above it, off the stack.
class ClearWallsCommand : public RowCommand<UncheckableMenuCommandBase<ClearWallsCommand>> {
public:
    static constexpr const char* selectWorkmodeId = "com.norvane.kairon.pilot_deck.workmode_select";

    explicit ClearWallsCommand(CommandContextPtr context = context::getApplicationContext());
    // Only while the robot reports virtual walls.
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

} // namespace vemo::kairon::pilot_deck
