/*
 * Turns Qt mouse and wheel events into workmode records and offers them to the stack it is given.
 * Each handler starts from recordAt; press and release maintain the held-button mask in mouse_,
 * and move uses that mask to decide which drag trails grow. A trail begins with the first move
 * while its button is held and ends at the release. The returned bool tells whether a workmode
 * took the event.
 */
#include "host_api/workspace/workmode_mouse_router.h"

#include "host_api/workspace/i_workspace_view.h"
#include "host_api/workspace/workmode_event_mapping.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace vemo::kairon::pilot_deck {

WorkmodeMouseEvent WorkmodeMouseRouter::recordAt(const QPoint& position, Qt::KeyboardModifiers modifiers) const
{
    WorkmodeMouseEvent record;
    record.x = position.x();
    record.y = position.y();
    record.modifiers = workmodeModifiersOf(modifiers);
    float map[2] = {0, 0};
    // Without a view, or off the map, the record's map fields stay as constructed and only the
    // pixel position is filled in.
    if (view_ && view_->screenToMap(record.x, record.y, map)) {
        record.mapX = map[0];
        record.mapY = map[1];
        record.mapValid = true;
    }
    return record;
}

bool WorkmodeMouseRouter::press(WorkmodeStack& stack, const QMouseEvent& event)
{
    WorkmodeMouseEvent record = recordAt(event.pos(), event.modifiers());
    record.button = workmodeButtonOf(event.button());
    // The record carries the mask as it is after the change: with left (1) held, pressing right
    // (2) reports 3, and releasing left then reports 2.
    mouse_.buttons |= record.button;
    record.buttons = mouse_.buttons;
    return stack.offer([&record](IWorkmode& workmode) { return workmode.onMousePress(record); });
}

bool WorkmodeMouseRouter::release(WorkmodeStack& stack, const QMouseEvent& event)
{
    WorkmodeMouseEvent record = recordAt(event.pos(), event.modifiers());
    record.button = workmodeButtonOf(event.button());
    mouse_.buttons &= ~record.button;
    record.buttons = mouse_.buttons;
    // The released button's trail is empty before the workmodes see the release.
    if (record.button == WorkmodeMouseButton::Left) left_ = DragState();
    if (record.button == WorkmodeMouseButton::Right) right_ = DragState();
    return stack.offer([&record](IWorkmode& workmode) { return workmode.onMouseRelease(record); });
}

void WorkmodeMouseRouter::extendTrail(DragState& drag, const WorkmodeMouseEvent& move)
{
    drag.active = true;
    if (!drag.trail.empty()) {
        // Distance is measured from the last kept point, so slow movement adds up until a point is
        // kept. An offset of (3,4) gives 25 and is kept, (3,3) gives 18 and is dropped.
        const int dx = move.x - drag.trail.back().x;
        const int dy = move.y - drag.trail.back().y;
        if (dx * dx + dy * dy < trailSpacing * trailSpacing) return;
    }
    drag.trail.push_back(move);
}

bool WorkmodeMouseRouter::move(WorkmodeStack& stack, const QMouseEvent& event)
{
    WorkmodeMouseEvent record = recordAt(event.pos(), event.modifiers());
    record.button = WorkmodeMouseButton::None;
    // Read before mouse_ is overwritten below. Only moves update this position, so a press or
    // release in between does not shift it.
    record.previousX = mouse_.x;
    record.previousY = mouse_.y;
    mouse_.x = record.x;
    mouse_.y = record.y;
    record.buttons = mouse_.buttons;
    // The trail keeps copies taken before button is set for a drag: button 0.
    if (record.buttons & WorkmodeMouseButton::Left) extendTrail(left_, record);
    if (record.buttons & WorkmodeMouseButton::Right) extendTrail(right_, record);

    // With both buttons held, the right drag is offered even if a workmode took the left one. The
    // plain move follows only when no drag was taken; the middle button has no trail, so holding
    // it alone yields plain moves.
    bool handled = false;
    if (left_.active) {
        record.button = WorkmodeMouseButton::Left;
        handled =
            stack.offer([&record, this](IWorkmode& workmode) { return workmode.onMouseDrag(record, left_.trail); });
    }
    if (right_.active) {
        record.button = WorkmodeMouseButton::Right;
        if (stack.offer([&record, this](IWorkmode& workmode) { return workmode.onMouseDrag(record, right_.trail); })) {
            return true;
        }
    }
    if (handled) return true;
    return stack.offer([&record](IWorkmode& workmode) { return workmode.onMouseMove(record); });
}

bool WorkmodeMouseRouter::wheel(WorkmodeStack& stack, const QWheelEvent& event)
{
    WorkmodeWheelEvent record = recordAt(event.position().toPoint(), event.modifiers());
    // Qt counts in eighths of a degree, so a common 15-degree notch arrives as 120; the value is
    // passed on unscaled.
    record.wheelDelta = event.angleDelta().y();
    return stack.offer([&record](IWorkmode& workmode) { return workmode.onWheel(record); });
}

} // namespace vemo::kairon::pilot_deck
