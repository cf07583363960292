/*
 * Drives a plug-in from created to running to finalized around the two hooks a subclass fills.
 * initialize stores host and context, installs the translator and then runs onInitialize; release
 * takes all of this down again, both for finalize and after a hook that threw. A stored context is
 * the sign that there is something to release.
 */
#include "framework/plugin_lifecycle_impl.h"

#include "host_api/workspace/i_pilot_deck_main.h"

#include <exception>
#include <utility>

namespace vemo::plugin::detail {

// logger_ reads the member identifier_, not the moved-from parameter, so identifier_ has to stay
// declared before logger_.
PluginLifecycleImpl::PluginLifecycleImpl(std::string identifier, std::string name, Translation translation)
    : identifier_(std::move(identifier)), name_(std::move(name)), translation_(translation), logger_(identifier_)
{
}

PluginLifecycleImpl::~PluginLifecycleImpl() = default;

std::vector<std::string> PluginLifecycleImpl::getDependencies()
{
    return {};
}

bool PluginLifecycleImpl::initialize(const boost::shared_ptr<IPluginHost>& host)
{
    // A repeated call while running keeps the first host, even if another one is passed.
    if (state_ == PluginState::running) {
        return true;
    }
    if (!host) {
        return false;
    }
    host_ = host;
    context_ = host_->getContext();
    if (!context_) {
        host_.reset();
        return false;
    }
    // No release here, so a later finalize still runs onFinalize although onInitialize never ran.
    if (!canInitialize()) {
        return false;
    }
    // Before the plug-in's own step, so the texts it builds are translated.
    installTranslator();
    if (!runHook("initialize", &PluginLifecycleImpl::onInitialize)) {
        release();
        return false;
    }
    state_ = PluginState::running;
    return true;
}

void PluginLifecycleImpl::finalize()
{
    release();
    state_ = PluginState::finalized;
}

void PluginLifecycleImpl::addService(const context::IContext::ServicePtr& service)
{
    registrations_.addService(context_, service);
}

void PluginLifecycleImpl::addUndoStep(const std::string& what, std::function<void()> undo)
{
    registrations_.addUndoStep(what, std::move(undo));
}

bool PluginLifecycleImpl::runHook(const char* what, void (PluginLifecycleImpl::*hook)())
{
    try {
        (this->*hook)();
        return true;
    } catch (const std::exception& e) {
        logger_.error("%s failed: %s", what, e.what());
    } catch (...) {
        logger_.error("%s failed: unknown exception", what);
    }
    return false;
}

void PluginLifecycleImpl::installTranslator()
{
    if (translation_ == Translation::withoutTranslator) {
        return;
    }
    const auto main = findService<kairon::pilot_deck::IPilotDeckMain>();
    if (main) {
        // The folder is read now, so the host has to set it before initialize.
        translator_ = PluginTranslator::create(getPluginDirectory(), main->language(), logger_);
    }
}

void PluginLifecycleImpl::release()
{
    if (context_) {
        // The hook goes first because it may still use the context, its services and translated
        // texts, which are dropped below.
        runHook("finalize", &PluginLifecycleImpl::onFinalize);
        registrations_.undoAll(logger_);
    }
    context_.reset();
    host_.reset();
    translator_.reset();
}

} // namespace vemo::plugin::detail
