// The workspace as the host's own workmodes use it: what plug-ins see of it,
// and beside that the context it finds services in, the main window's asks and
// the map erasers' brush size. The workspace service implements it, so the
// workmodes do not need its class. GUI thread.
#pragma once

#include "context/i_context.h"
#include "host_api/workspace/i_workspace.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class IWorkmodeShell;

class IWorkmodeWorkspace : public IWorkspace {
public:
    ~IWorkmodeWorkspace() override;

    virtual const boost::shared_ptr<context::IContext>& context() const = 0;
    // Null where no main window is shown.
    virtual IWorkmodeShell* workmodeShell() const = 0;
    // Metres.
    virtual float eraserSize() const = 0;
};

} // namespace vemo::kairon::pilot_deck
