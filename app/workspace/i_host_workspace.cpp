/*
 * Finds the workspace under its public type and casts it to the host's interface, so a workspace
 * of another class gives null.
 */
#include "workspace/i_host_workspace.h"

#include "host_api/workspace/i_workspace.h"

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

IHostWorkspace::~IHostWorkspace() = default;

boost::shared_ptr<IHostWorkspace> findHostWorkspace(context::IContext& context)
{
    return boost::dynamic_pointer_cast<IHostWorkspace>(context.findServiceByType(typeid(IWorkspace)));
}

} // namespace vemo::kairon::pilot_deck
