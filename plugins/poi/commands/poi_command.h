// The two shapes of the POI tab's buttons, over the host's row commands: a
// plain or checkable button whose looks come from its row, enabled by one of
// the POI rules; and a checkable button that toggles one POI workmode (reset,
// then push; pressed again, removed). The plug-in is the commands' owner, so
// their icons resolve in its folder. GUI thread.
//   class CreatePoiCmd : public PoiToggleCommand<CreatePoiCmd, CreatePoiWorkmode, poi_rules::robot> { ... };
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/row_command.h"
#include "host_api/commands/workmode_toggle_command.h"
#include "poi/commands/poi_command_rules.h"
#include "poi/plugin/poi_plugin.h"

#include <boost/make_shared.hpp>

#include <type_traits>

namespace vemo::kairon::pilot_deck {

using PoiRule = bool (*)(const PoiPlugin&);

template <class Base, PoiRule rule>
class PoiCommand : public RowCommand<Base> {
public:
    bool isEnabled() override { return rule(*plugin_); }

protected:
    PoiCommand(const CommandRow& row, const boost::shared_ptr<PoiPlugin>& plugin)
        : RowCommand<Base>(row, plugin->applicationContext(), plugin), plugin_(plugin)
    {
    }

    const boost::shared_ptr<PoiPlugin> plugin_;
};

template <class T, class Workmode, PoiRule rule>
class PoiToggleCommand : public WorkmodeToggleCommand<CheckableMenuCommandBase<T>, Workmode> {
    using Toggle = WorkmodeToggleCommand<CheckableMenuCommandBase<T>, Workmode>;

public:
    bool isEnabled() override { return rule(*plugin_); }

protected:
    PoiToggleCommand(const CommandRow& row, const boost::shared_ptr<PoiPlugin>& plugin)
        : Toggle(row, plugin->applicationContext(), plugin), plugin_(plugin)
    {
    }

    boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<IWorkspace>&) override
    {
        if constexpr (std::is_constructible_v<Workmode, const boost::shared_ptr<PoiPlugin>&>)
            return boost::make_shared<Workmode>(plugin_);
        else
            return nullptr;
    }

    const boost::shared_ptr<PoiPlugin> plugin_;
};

} // namespace vemo::kairon::pilot_deck
