/*
 * Keeps a list of undo steps, filled as a plug-in registers things and emptied by running it
 * backwards.
 */
#include "framework/plugin_registrations.h"

#include <exception>
#include <utility>

namespace vemo::plugin {

void PluginRegistrations::addService(const boost::shared_ptr<context::IContext>& context,
                                     const context::IContext::ServicePtr& service)
{
    // Added first, so a throw here leaves no step to undo. The step's captures keep context and
    // service alive until it has run.
    context->addService(service);
    addUndoStep("remove service " + service->getServiceId(),
                [context, service] { context->removeService(service); });
}

void PluginRegistrations::addUndoStep(const std::string& what, std::function<void()> undo)
{
    steps_.push_back({what, std::move(undo)});
}

void PluginRegistrations::undoAll(const system::util::Logger& logger)
{
    std::vector<Step> steps;
    // Emptying the member first lets a step add new ones without upsetting the loop, and a second
    // call repeats nothing.
    steps.swap(steps_);
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        try {
            step->undo();
        } catch (const std::exception& e) {
            logger.error("%s failed: %s", step->what.c_str(), e.what());
        } catch (...) {
            logger.error("%s failed: unknown exception", step->what.c_str());
        }
    }
}

} // namespace vemo::plugin
