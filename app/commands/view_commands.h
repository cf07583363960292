// The map-toolbar buttons that change how the live map is looked at: the
// camera-rotate and camera-translate toggles, each owning its camera
// workmode, and one zoom step in or out. Usable only while a workspace
// exists. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/workmode_toggle_command.h"
#include "workspace/workspace_service.h"
#include "context/application_context.h"
#include "workmodes/camera_workmodes.h"

namespace vemo::kairon::pilot_deck {

class CameraRotateCommand
    : public WorkmodeToggleCommand<CheckableMapCommandBase<CameraRotateCommand>, CameraRotateWorkmode,
                                   WorkspaceService> {
public:
    explicit CameraRotateCommand(CommandContextPtr context = context::getApplicationContext());
};

class CameraTranslateCommand
    : public WorkmodeToggleCommand<CheckableMapCommandBase<CameraTranslateCommand>, CameraTranslateWorkmode,
                                   WorkspaceService> {
public:
    explicit CameraTranslateCommand(CommandContextPtr context = context::getApplicationContext());
};

// One step of the map view's zoom per click, as one wheel notch.
template <class T>
class ZoomCommand : public RowCommand<UncheckableMapCommandBase<T>> {
public:
    bool isEnabled() override { return this->environment().hasWorkspace(); }
    int execute(boost::shared_ptr<IHistoryManager> history) override;

protected:
    ZoomCommand(const CommandRow& row, int step, CommandContextPtr context)
        : RowCommand<UncheckableMapCommandBase<T>>(row, std::move(context)), step_(step)
    {
    }

private:
    const int step_;
};

class ZoomInCommand : public ZoomCommand<ZoomInCommand> {
public:
    explicit ZoomInCommand(CommandContextPtr context = context::getApplicationContext());
};

class ZoomOutCommand : public ZoomCommand<ZoomOutCommand> {
public:
    explicit ZoomOutCommand(CommandContextPtr context = context::getApplicationContext());
};

} // namespace vemo::kairon::pilot_deck
