// The common ground of the editing workmodes that a command or a plug-in
// feature owns: the workspace, held weakly so that a removed workspace is not
// kept alive by its own stack, the owner's command id, which deactivation
// unchecks, and the events these workmodes never take. Over one of the
// configuration interfaces:
//   class CreateLineWorkmode : public OwnedWorkmode<ICreateLineWorkmode> { ... };
// GUI thread.
#pragma once

#include "host_api/workmodes/uncheck_owner_command.h"
#include "workmodes/i_workmode_workspace.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

template <class Interface>
class OwnedWorkmode : public Interface {
public:
    void deactivate() override
    {
        if (const auto workspace = workspace_.lock()) uncheckOwnerCommand(*workspace->context(), owner_);
    }

    const std::string& owner() const { return owner_; }

protected:
    OwnedWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, std::string owner)
        : workspace_(workspace), owner_(std::move(owner))
    {
    }

    boost::shared_ptr<IWorkmodeWorkspace> workspace() const { return workspace_.lock(); }

private:
    const boost::weak_ptr<IWorkmodeWorkspace> workspace_;
    const std::string owner_;
};

} // namespace vemo::kairon::pilot_deck
