// The robot-facing host commands (view, map, motion, window, SLAM state,
// view-mode, panel, dialog, map-eraser, virtual-wall and home-dock commands) made over a shell and a context, in
// one list, as the main window registers them; for the command table, the
// tab and toolbar screenshots and the refresh benchmark. The robots command
// browses through the given DNS-SD client. GUI thread.
#pragma once

#include "host_api/commands/i_command.h"
#include "context/i_context.h"
#include "host_api/robots/i_dns_sd_client.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace vemo::kairon::pilot_deck {
class IMainWindowShell;
}

namespace vemo::kairon::pilot_deck::test {

std::vector<boost::shared_ptr<ICommand>> makeHostCommands(IMainWindowShell* shell,
                                                          const boost::shared_ptr<context::IContext>& context,
                                                          std::shared_ptr<IDnsSdClient> dnsSd);

} // namespace vemo::kairon::pilot_deck::test
