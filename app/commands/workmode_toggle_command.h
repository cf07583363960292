// A checkable command that owns one workmode of the map: pressed while
// unchecked it resets the stack to the default workmode, pushes a new
// workmode and becomes checked; pressed while checked it removes that
// workmode and everything above it. The workmode unchecks the command when
// it leaves the stack any other way. Over a checkable base of
// command_bases.h and a workmode constructed with the workspace:
//   class CameraRotateCommand
//       : public WorkmodeToggleCommand<CheckableMapCommandBase<CameraRotateCommand>, CameraRotateWorkmode> { ... };
// GUI thread.
#pragma once

#include "commands/row_command.h"
#include "workspace/workspace_service.h"

#include <boost/make_shared.hpp>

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
            workspace->pushWorkmode(boost::make_shared<Workmode>(workspace));
            this->setChecked(true);
        }
        return 0;
    }

protected:
    using RowCommand<Base>::RowCommand;
};

} // namespace vemo::kairon::pilot_deck
