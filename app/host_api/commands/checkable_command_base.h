// Root of the host's checkable commands: a checkable button over a checked flag
// that starts clear. The placement slots stay open (or see command_bases.h).
// GUI thread.
#pragma once

#include "host_api/commands/command_base.h"

namespace vemo::kairon::pilot_deck {

template <class T>
class CheckableCommandBase : public detail::CommandBase<T> {
public:
    int getButtonFlags() override { return 1; }
    bool isChecked() override { return checked_; }
    void setChecked(const bool& checked) override { checked_ = checked; }

protected:
    explicit CheckableCommandBase(boost::shared_ptr<plugin::IPlugin> plugin = {})
        : detail::CommandBase<T>(std::move(plugin))
    {
    }

private:
    bool checked_ = false;
};

} // namespace vemo::kairon::pilot_deck
