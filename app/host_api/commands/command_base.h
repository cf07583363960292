// What both root command bases share: the service part, the plug-in a command
// belongs to, and start and stop hooks that do nothing. Over the concrete
// command class, so each command is a service of its own type:
//   class ZoomInCommand : public UncheckableMapCommandBase<ZoomInCommand> { ... };
// GUI thread.
#pragma once

#include "host_api/commands/i_command.h"
#include "context/base_service.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck::detail {

template <class T>
class CommandBase : public boost::enable_shared_from_this<T>, public context::BaseService<T>, public ICommand {
public:
    boost::shared_ptr<plugin::IPlugin> getPlugin() override { return plugin_; }

protected:
    // Host commands pass none.
    explicit CommandBase(boost::shared_ptr<plugin::IPlugin> plugin) : plugin_(std::move(plugin)) {}

    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    const boost::shared_ptr<plugin::IPlugin> plugin_;
};

} // namespace vemo::kairon::pilot_deck::detail
