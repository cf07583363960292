// The main service: how services, commands and plug-ins reach the main window
// without knowing its class. Found in the application context by this type.
// So far it holds the message box that the robot services ask for; the main
// window's service brings its other operations.
#pragma once

#include "workspace/message_box_request.h"

#include <boost/thread/future.hpp>

namespace vemo::kairon::pilot_deck {

class IPilotDeckMain {
public:
    virtual ~IPilotDeckMain() = default;

    // Any thread; the box is shown on the GUI thread. The future gets the
    // pressed button (a QMessageBox::StandardButton value); it is empty, and
    // nothing is shown, while an earlier box is still open.
    virtual boost::shared_future<int> popUpMessageBox(const MessageBoxRequest& request) = 0;
};

} // namespace vemo::kairon::pilot_deck
