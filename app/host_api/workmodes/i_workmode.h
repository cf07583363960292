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
    // Right after the push made it the top.
    virtual void activate() = 0;
    // At every pop that removes it.
    virtual void deactivate() = 0;
    virtual bool onMousePress(const WorkmodeMouseEvent& event) = 0;
    virtual bool onMouseRelease(const WorkmodeMouseEvent& event) = 0;
    // Only when no drag handler took the move.
    virtual bool onMouseMove(const WorkmodeMouseEvent& event) = 0;
    // Never called; every workmode returns false.
    virtual bool onMouseReserved(const WorkmodeMouseEvent& event) = 0;
    // While a button is held: button 1 with the left trail, 2 with the right one.
    virtual bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) = 0;
    virtual bool onWheel(const WorkmodeWheelEvent& event) = 0;
};

} // namespace vemo::kairon::pilot_deck
