// The four bases the host's commands derive from, each over the command class:
//   class AboutCommand : public UncheckableMenuCommandBase<AboutCommand> { ... };
// A command may still override what its base fixes.
#pragma once

#include "commands/checkable_command_base.h"
#include "commands/map_only_command.h"
#include "commands/menu_only_command.h"
#include "commands/uncheckable_command_base.h"

namespace vemo::kairon::pilot_deck {

template <class T>
using CheckableMapCommandBase = MapOnlyCommand<CheckableCommandBase<T>>;
template <class T>
using CheckableMenuCommandBase = MenuOnlyCommand<CheckableCommandBase<T>>;
template <class T>
using UncheckableMapCommandBase = MapOnlyCommand<UncheckableCommandBase<T>>;
// The menu order stays 100.
template <class T>
using UncheckableMenuCommandBase = MenuOnlyCommand<UncheckableCommandBase<T>>;

} // namespace vemo::kairon::pilot_deck
