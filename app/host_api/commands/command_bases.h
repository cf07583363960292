// The four bases the host's commands derive from, each over the command class:
//   class AboutCommand : public UncheckableMenuCommandBase<AboutCommand> { ... };
// A command may still override what its base fixes.
#pragma once

#include "host_api/commands/checkable_command_base.h"
#include "host_api/commands/map_only_command.h"
#include "host_api/commands/menu_only_command.h"
#include "host_api/commands/uncheckable_command_base.h"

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
