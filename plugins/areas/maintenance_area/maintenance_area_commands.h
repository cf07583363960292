// The commands of the maintenance area tab, in creation order. GUI thread.
#pragma once

#include "areas/common/area_commands.h"
#include "areas/maintenance_area/maintenance_area_plugin.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

// Passes itself to the base, as all commands here do, so the base knows the concrete type at
// compile time. It takes no painter type, which fits a plug-in that has no painter.
class DrawMaintenanceAreaMapCommand : public AreaBoxDrawCommand<DrawMaintenanceAreaMapCommand, MaintenanceAreaPlugin> {
public:
    explicit DrawMaintenanceAreaMapCommand(boost::shared_ptr<MaintenanceAreaPlugin> owner);
};

class SelectMaintenanceAreaMapCommand
    : public AreaSelectCommand<SelectMaintenanceAreaMapCommand, MaintenanceAreaPlugin> {
public:
    explicit SelectMaintenanceAreaMapCommand(boost::shared_ptr<MaintenanceAreaPlugin> owner);
};

class EraseMaintenanceAreaMapCommand : public AreaEraseCommand<EraseMaintenanceAreaMapCommand, MaintenanceAreaPlugin> {
public:
    explicit EraseMaintenanceAreaMapCommand(boost::shared_ptr<MaintenanceAreaPlugin> owner);
};

// Takes the command and plug-in types only; the tooltip in its row, not the type, says which
// changes are offered.
class MoveMaintenanceAreaCommand : public AreaMoveCommand<MoveMaintenanceAreaCommand, MaintenanceAreaPlugin> {
public:
    explicit MoveMaintenanceAreaCommand(boost::shared_ptr<MaintenanceAreaPlugin> owner);
};

class ClearMaintenanceAreaMapCommand : public AreaClearCommand<ClearMaintenanceAreaMapCommand, MaintenanceAreaPlugin> {
public:
    explicit ClearMaintenanceAreaMapCommand(boost::shared_ptr<MaintenanceAreaPlugin> owner);
};

// One entry per class above, in the same order. A class missing from it is not handed to the
// plug-in.
std::vector<AreaKind<MaintenanceAreaPlugin>::CommandRow> maintenanceAreaCommandRows();

} // namespace vemo::kairon::pilot_deck
