// The three map-eraser toggles of the "SLAM" tab: each resets the stack and
// pushes a map eraser painting its cell value (black −128 occupied, grey 0
// unknown, white 127 free). All three share the eraser's workmode id, so the
// workspace never holds two erasers. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/workmode_toggle_command.h"
#include "workspace/workspace_service.h"
#include "context/application_context.h"
#include "workmodes/map_eraser_workmode.h"

namespace vemo::kairon::pilot_deck {

template <class T>
using MapEraserToggle = WorkmodeToggleCommand<CheckableMenuCommandBase<T>, MapEraserWorkmode, WorkspaceService>;

template <class T>
class MapEraserCommand : public MapEraserToggle<T> {
public:
    bool isEnabled() override { return this->environment().hasRobot(); }

protected:
    MapEraserCommand(const CommandRow& row, int8_t value, CommandContextPtr context)
        : MapEraserToggle<T>(row, std::move(context)),
          value_(value)
    {
    }

    boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<WorkspaceService>& workspace) override
    {
        const auto eraser = boost::make_shared<MapEraserWorkmode>(workspace);
        eraser->setValue(value_);
        return eraser;
    }

private:
    const int8_t value_;
};

class MapEraserBlackCommand : public MapEraserCommand<MapEraserBlackCommand> {
public:
    explicit MapEraserBlackCommand(CommandContextPtr context = context::getApplicationContext());
};

class MapEraserGreyCommand : public MapEraserCommand<MapEraserGreyCommand> {
public:
    explicit MapEraserGreyCommand(CommandContextPtr context = context::getApplicationContext());
};

class MapEraserWhiteCommand : public MapEraserCommand<MapEraserWhiteCommand> {
public:
    explicit MapEraserWhiteCommand(CommandContextPtr context = context::getApplicationContext());
};

} // namespace vemo::kairon::pilot_deck
