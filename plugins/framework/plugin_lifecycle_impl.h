// The initialise/finalise pattern every plug-in object follows, written once:
// keep the host and take the context from it, install the plug-in's
// translator, run the plug-in's own step, and undo all of it in finalize. The
// plug-in fills two hooks; exceptions never leave the plug-in. The host calls
// every operation on its GUI thread, so there is no lock.
#pragma once

#include "framework/base_plugin.h"
#include "framework/plugin_registrations.h"
#include "framework/plugin_translator.h"
#include "host_api/plugin_host/i_plugin_host.h"
#include "system/util/logger.h"

#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace vemo::plugin::detail {

class PluginLifecycleImpl : public BasePlugin {
public:
    ~PluginLifecycleImpl() override;

    std::string getIdentifier() override { return identifier_; }
    std::string getName() override { return name_; }
    // None by default.
    std::vector<std::string> getDependencies() override;
    boost::shared_ptr<IPluginHost> getHost() override { return host_; }
    PluginState getState() override { return state_; }
    void setState(PluginState state) override { state_ = state; }
    // False with nothing left behind for an empty host, a host without a
    // context, or a hook that threw (logged); false with host and context kept
    // when the plug-in is not ready (canInitialize).
    bool initialize(const boost::shared_ptr<IPluginHost>& host) override;
    void finalize() override;

protected:
    // Plug-ins whose texts need no translation pass withoutTranslator.
    enum class Translation { withTranslator, withoutTranslator };

    PluginLifecycleImpl(std::string identifier, std::string name,
                        Translation translation = Translation::withTranslator);

    // Asked once the context is stored, before the translator or anything
    // else is made; false fails initialize with the state unchanged.
    virtual bool canInitialize() { return true; }
    // The plug-in's own initialisation, after the translator is installed:
    // find host services, create objects, register them here. May throw.
    virtual void onInitialize() = 0;
    // Stops the plug-in's threads and timers and drops its own pointers; runs
    // before its registrations are undone, in finalize and after a throwing
    // onInitialize (so objects may be missing). May throw.
    virtual void onFinalize() {}

    // Never empty inside a hook.
    const boost::shared_ptr<context::IContext>& context() const { return context_; }
    // The host service providing I, or empty.
    template <class I>
    boost::shared_ptr<I> findService() const
    {
        return context_ ? boost::dynamic_pointer_cast<I>(context_->findServiceByType(typeid(I))) : nullptr;
    }
    // Registered in the context until finalize.
    void addService(const context::IContext::ServicePtr& service);
    // Any other registration: undo runs in finalize, latest first.
    void addUndoStep(const std::string& what, std::function<void()> undo);
    const system::util::Logger& logger() const { return logger_; }
    // Null without a main service or a plain language code.
    const PluginTranslator* translator() const { return translator_.get(); }

private:
    // False when the hook threw; the exception is logged.
    bool runHook(const char* what, void (PluginLifecycleImpl::*hook)());
    void installTranslator();
    // Hooks' stop, registrations, context and host, translator.
    void release();

    const std::string identifier_;
    const std::string name_;
    const Translation translation_;
    system::util::Logger logger_;
    PluginState state_ = PluginState::created;
    boost::shared_ptr<IPluginHost> host_;
    boost::shared_ptr<context::IContext> context_;
    std::unique_ptr<PluginTranslator> translator_;
    PluginRegistrations registrations_;
};

} // namespace vemo::plugin::detail
