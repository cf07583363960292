// A checkable command that owns one workmode of the map: pressed while
// unchecked it resets the stack to the default workmode, pushes a new
// workmode and becomes checked; pressed while checked it removes that
// workmode and everything above it. The workmode unchecks the command when
// it leaves the stack any other way. Over a checkable base of
// command_bases.h and a workmode constructed with the workspace (or made and
// configured by an override of createWorkmode); Workspace is what the command
// needs the workspace as, the host's own for the host's workmodes, and a
// workspace that is no Workspace counts as absent:
//   class CameraRotateCommand : public WorkmodeToggleCommand<CheckableMapCommandBase<CameraRotateCommand>,
//                                                            CameraRotateWorkmode, WorkspaceService> { ... };
// GUI thread.
#pragma once

#include "host_api/commands/row_command.h"
#include "host_api/workspace/i_workspace.h"

#include <boost/make_shared.hpp>

#include <type_traits>

namespace vemo::kairon::pilot_deck {

template <class Base, class Workmode, class Workspace = IWorkspace>
class WorkmodeToggleCommand : public RowCommand<Base> {
public:
    bool isEnabled() override { return this->environment().hasWorkspace(); }

    int execute(boost::shared_ptr<IHistoryManager>) override
    {
        const boost::shared_ptr<Workspace> workspace = this->environment().template workspace<Workspace>();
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
    virtual boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<Workspace>& workspace)
    {
        if constexpr (std::is_constructible_v<Workmode, const boost::shared_ptr<Workspace>&>)
            return boost::make_shared<Workmode>(workspace);
        else
            return nullptr;
    }
};

} // namespace vemo::kairon::pilot_deck
