// What one plug-in registered with the host while it initialised, as undo
// steps: its services in the context, and any other registration (a layer, an
// editor, an event connection) as a step the plug-in supplies. Undone in
// reverse order when the plug-in finalises or its initialise fails. GUI thread.
#pragma once

#include "context/i_context.h"
#include "system/util/logger.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

namespace vemo::plugin {

class PluginRegistrations {
public:
    // Adds the service to the context and remembers to remove it again.
    void addService(const boost::shared_ptr<context::IContext>& context, const context::IContext::ServicePtr& service);
    // what names the step in the log should undoing it throw.
    void addUndoStep(const std::string& what, std::function<void()> undo);
    // Latest first; a step that throws is logged and the rest still run.
    void undoAll(const system::util::Logger& logger);
    bool empty() const { return steps_.empty(); }

private:
    struct Step {
        std::string what;
        std::function<void()> undo;
    };
    std::vector<Step> steps_;
};

} // namespace vemo::plugin
