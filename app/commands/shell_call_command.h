// A menu push button that hands one request to the main window: open a map
// editor or run one of its modal dialogs (which returns when the dialog
// closes). Enabled with or without a robot. The shell is borrowed. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/row_command.h"
#include "workspace/i_main_window_shell.h"

namespace vemo::kairon::pilot_deck {

template <class T>
class ShellCallCommand : public RowCommand<UncheckableMenuCommandBase<T>> {
public:
    bool isEnabled() override { return true; }
    int execute(boost::shared_ptr<IHistoryManager>) override
    {
        if (shell_) (shell_->*call_)();
        return 0;
    }

protected:
    using Call = void (IMainWindowShell::*)();

    ShellCallCommand(const CommandRow& row, Call call, IMainWindowShell* shell, CommandContextPtr context)
        : RowCommand<UncheckableMenuCommandBase<T>>(row, std::move(context)), call_(call), shell_(shell)
    {
    }

private:
    const Call call_;
    IMainWindowShell* const shell_;
};

} // namespace vemo::kairon::pilot_deck
