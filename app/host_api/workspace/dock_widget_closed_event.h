// The main service's list of callbacks run when a dock panel closes, with the
// panel's content widget (still alive during the call). Same rules as
// MainUpdateEvent. GUI thread fires; any thread connects.
#pragma once

#include "host_api/controller/callback_event.h"

class QWidget;

namespace vemo::kairon::pilot_deck {

class DockWidgetClosedEvent : public CallbackEvent<QWidget*> {};

} // namespace vemo::kairon::pilot_deck
