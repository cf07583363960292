// Root of the host's plain push-button commands: never checked, menu order 100.
// The placement slots stay open (or see command_bases.h). GUI thread.
#pragma once

#include "host_api/commands/command_base.h"

namespace vemo::kairon::pilot_deck {

template <class T>
class UncheckableCommandBase : public detail::CommandBase<T> {
public:
    int getMenuOrder() override { return 100; }
    int getButtonFlags() override { return 0; }
    bool isChecked() override { return false; }
    void setChecked(const bool&) override {}

protected:
    explicit UncheckableCommandBase(boost::shared_ptr<plugin::IPlugin> plugin = {})
        : detail::CommandBase<T>(std::move(plugin))
    {
    }
};

} // namespace vemo::kairon::pilot_deck
