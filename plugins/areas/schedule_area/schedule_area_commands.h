// The commands of the restricted area tab, in creation order. GUI thread.
#pragma once

#include "areas/common/area_commands.h"
#include "areas/common/input_destination_dlg.h"
#include "areas/common/scheduling_point_manager_command.h"
#include "areas/common/scheduling_point_panel.h"
#include "areas/schedule_area/add_restricted_area_dlg.h"
#include "areas/schedule_area/schedule_area_painter.h"
#include "areas/schedule_area/schedule_area_plugin.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

// Passes itself to the base as the first template argument, as the other commands here do. The
// painter argument makes drawn areas use the restricted area pens.
class DrawScheduleAreaCommand
    : public AreaDrawCommand<DrawScheduleAreaCommand, ScheduleAreaPlugin, RestrictedAreaPainter> {
public:
    explicit DrawScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner);
};

// Adds nothing but its constructor; the selecting is done by the base.
class SelectScheduleAreaCommand : public AreaSelectCommand<SelectScheduleAreaCommand, ScheduleAreaPlugin> {
public:
    explicit SelectScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner);
};

// The third argument is the dialog type for restricted areas, the same one that
// RestrictedAreaPainter is built on.
class EditScheduleAreaCommand
    : public AreaEditCommand<EditScheduleAreaCommand, ScheduleAreaPlugin, addRestrictedAreaDlg> {
public:
    explicit EditScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner);

protected:
    // The one choice this command makes for itself; the rest of the editing is the base's.
    bool editsInPlace() const override { return true; }
};

class EraseScheduleAreaCommand : public AreaEraseCommand<EraseScheduleAreaCommand, ScheduleAreaPlugin> {
public:
    explicit EraseScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner);
};

class MoveScheduleAreaCommand : public AreaMoveCommand<MoveScheduleAreaCommand, ScheduleAreaPlugin> {
public:
    explicit MoveScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner);
};

class ClearScheduleAreaCommand : public AreaClearCommand<ClearScheduleAreaCommand, ScheduleAreaPlugin> {
public:
    explicit ClearScheduleAreaCommand(boost::shared_ptr<ScheduleAreaPlugin> owner);
};

// Opens the map id tool; needs neither a robot nor a workspace.
class SetMapIdCommand : public AreaCommandBase<SetMapIdCommand, ScheduleAreaPlugin> {
public:
    explicit SetMapIdCommand(boost::shared_ptr<ScheduleAreaPlugin> owner);

    std::string getCategory() override { return "Tool"; }
    // Opening a dialog leaves no lasting state, so the button never counts as pressed, and
    // setChecked below ignores its value to keep it so.
    bool isChecked() override { return false; }
    void setChecked(const bool&) override {}
    // Constant because the tool works on files alone.
    bool isEnabled() override { return true; }

private:
    // Private, as it is meant to be reached through the base.
    void run() override;
};

using CreateRestrictedPointWorkmode = CreatePointWorkmode<ScheduleAreaPlugin>;
using MoveRestrictedPointWorkmode = MovePointWorkmode<ScheduleAreaPlugin>;
using RestrictedPointManagerWidget = SchedulingPointPanel<ScheduleAreaPlugin, InputDestinationDlg>;

// The widget type given here has to suit the restrictedPoints table that the constructor passes
// on.
class ExtraRestrictedPointMgrCommand
    : public PointManagerCommand<ExtraRestrictedPointMgrCommand, ScheduleAreaPlugin, RestrictedPointManagerWidget> {
public:
    explicit ExtraRestrictedPointMgrCommand(boost::shared_ptr<ScheduleAreaPlugin> owner);
};

// One row for each command class of this header, returned by value.
std::vector<AreaKind<ScheduleAreaPlugin>::CommandRow> scheduleAreaCommandRows();

} // namespace vemo::kairon::pilot_deck
