// The main window's composition step and the host's last teardown steps: the
// host services, layers and commands of host_composition.h registered and
// started in the application context, and at shutdown every service stopped
// and removed before the plug-in hosts unload their libraries. GUI thread.
#pragma once

#include <boost/weak_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class NrvnPilotDeckMainWindow;
class RobotManager;

// robotManager is set as soon as the manager is registered, so a caller can
// undo its hold on the window when a later step throws.
// Both on the application context.
void composeHost(NrvnPilotDeckMainWindow& window, boost::weak_ptr<RobotManager>& robotManager);
void tearDownHost();

} // namespace vemo::kairon::pilot_deck
