// One way of reading the mouse over the map view, kept on the workspace's
// stack. The workspace offers each event from the top of the stack down until
// an operation returns true. Plug-ins implement and call it by slot position:
// the order is binding, append only. GUI thread.
#pragma once

#include "host_api/workmodes/workmode_mouse_event.h"

#include <string>

namespace vemo::kairon::pilot_deck {

class IWorkmode {
public:
    virtual ~IWorkmode();

    // "com.norvane.kairon.pilot_deck.workmode_" and a word for host workmodes.
    virtual std::string id() const = 0;
    // Plain English, not translated.
    virtual std::string name() const = 0;
    // The rest do nothing by default, and an event they are not written for
    // is not taken (false), so a workmode overrides only what it reads.
    // Right after the push made it the top.
    virtual void activate() {}
    // At every pop that removes it.
    virtual void deactivate() {}
    virtual bool onMousePress(const WorkmodeMouseEvent&) { return false; }
    virtual bool onMouseRelease(const WorkmodeMouseEvent&) { return false; }
    // Only when no drag handler took the move.
    virtual bool onMouseMove(const WorkmodeMouseEvent&) { return false; }
    // Never called; every workmode returns false.
    virtual bool onMouseReserved(const WorkmodeMouseEvent&) { return false; }
    // While a button is held: button 1 with the left trail, 2 with the right one.
    virtual bool onMouseDrag(const WorkmodeMouseEvent&, const WorkmodeDragTrail&) { return false; }
    virtual bool onWheel(const WorkmodeWheelEvent&) { return false; }
};

} // namespace vemo::kairon::pilot_deck
