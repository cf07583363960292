// A checkable command that owns one workmode of the map: pressed while
// unchecked it resets the stack to the default workmode, pushes a new
// workmode and becomes checked; pressed while checked it removes that
// workmode and everything above it. The workmode unchecks the command when
// it leaves the stack any other way. Over a checkable base of
// command_bases.h and a workmode constructed with the workspace (or made and
// configured by an override of createWorkmode):
//   class CameraRotateCommand
//       : public WorkmodeToggleCommand<CheckableMapCommandBase<CameraRotateCommand>, CameraRotateWorkmode> { ... };
// GUI thread.
#pragma once

#include "commands/row_command.h"
#include "workspace/workspace_service.h"

#include <boost/make_shared.hpp>

#include <type_traits>

namespace vemo::kairon::pilot_deck {

template <class Base, class Workmode>
class WorkmodeToggleCommand : public RowCommand<Base> {
public:
    bool isEnabled() override { return this->environment().hasWorkspace(); }

    int execute(boost::shared_ptr<IHistoryManager>) override
    {
        const boost::shared_ptr<WorkspaceService> workspace = this->environment().workspace();
        if (!workspace) return 1;
        if (this->isChecked()) {
            workspace->removeWorkmode(Workmode::workmodeId);
            this->setChecked(false);
        } else {
            workspace->resetWorkmodes();
            workspace->pushWorkmode(createWorkmode(workspace));
            this->setChecked(true);
        }
        return 0;
    }

protected:
    using RowCommand<Base>::RowCommand;

    // A new workmode whose id is Workmode::workmodeId, after the stack was
    // reset. Workmodes that need more than the workspace are made by an override.
    virtual boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<WorkspaceService>& workspace)
    {
        if constexpr (std::is_constructible_v<Workmode, const boost::shared_ptr<WorkspaceService>&>)
            return boost::make_shared<Workmode>(workspace);
        else
            return nullptr;
    }
};

} // namespace vemo::kairon::pilot_deck
