// The routing of the map view's mouse and wheel events into a workmode stack,
// as the host's workspace does it: each event becomes a record with the held
// buttons it has accumulated, the previous move's position and the map point
// under the pointer, and is offered from the top of the stack down. While a
// button is held, moves are offered as drags with that button's trail first.
// GUI thread.
#pragma once

#include "host_api/workmodes/workmode_mouse_event.h"
#include "host_api/workspace/workmode_stack.h"

#include <QPoint>
#include <qnamespace.h>

class QMouseEvent;
class QWheelEvent;

namespace vemo::kairon::pilot_deck {

class IWorkspaceView;

class WorkmodeMouseRouter {
public:
    // Drag trails keep points at least this far apart, pixels.
    static constexpr int trailSpacing = 5;

    // The view gives the map points; none gives no map point under any pixel.
    explicit WorkmodeMouseRouter(IWorkspaceView* view) : view_(view) {}

    bool press(WorkmodeStack& stack, const QMouseEvent& event);
    bool release(WorkmodeStack& stack, const QMouseEvent& event);
    bool move(WorkmodeStack& stack, const QMouseEvent& event);
    bool wheel(WorkmodeStack& stack, const QWheelEvent& event);

private:
    struct DragState {
        bool active = false;
        WorkmodeDragTrail trail;
    };

    WorkmodeMouseEvent recordAt(const QPoint& position, Qt::KeyboardModifiers modifiers) const;
    static void extendTrail(DragState& drag, const WorkmodeMouseEvent& move);

    IWorkspaceView* const view_;
    WorkmodeMouseEvent mouse_;  // held buttons and the last move's position
    DragState left_;
    DragState right_;
};

} // namespace vemo::kairon::pilot_deck
