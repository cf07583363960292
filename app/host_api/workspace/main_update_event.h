// The per-frame callback lists of the main service (update-begin, update and
// update-end), fired by the main window's frame tick. Connect returns the
// EventConnection {event, id}; pass the id back to disconnect. The thread
// rules are CallbackEvent's: a change made during a fire takes effect with the
// next, a disconnect from another thread waits for a running call, and a
// callback that fires its own list gets std::logic_error instead of a deadlock.
// Callers must not connect an empty callback.
#pragma once

#include "host_api/controller/callback_event.h"

namespace vemo::kairon::pilot_deck {

class MainUpdateEvent : public CallbackEvent<> {};

using EventConnection = MainUpdateEvent::Handle;

} // namespace vemo::kairon::pilot_deck
