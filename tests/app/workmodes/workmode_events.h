// Mouse records as the workspace builds them over the fake map view (100
// pixels to the metre, no flip), for calling editing workmodes directly.
// GUI thread.
#pragma once

#include "host_api/workmodes/workmode_mouse_event.h"

#include <QPoint>

namespace vemo::kairon::pilot_deck::test {

inline WorkmodeMouseEvent mouseAt(QPoint pixel, int32_t button = WorkmodeMouseButton::Left, bool onMap = true)
{
    WorkmodeMouseEvent event;
    event.button = button;
    event.buttons = button;
    event.x = pixel.x();
    event.y = pixel.y();
    event.previousX = pixel.x();
    event.previousY = pixel.y();
    event.mapValid = onMap;
    event.mapX = onMap ? pixel.x() / 100.0f : 0;
    event.mapY = onMap ? pixel.y() / 100.0f : 0;
    return event;
}

// A drag step from one pixel to the next.
inline WorkmodeMouseEvent dragTo(QPoint from, QPoint to, int32_t button = WorkmodeMouseButton::Left)
{
    WorkmodeMouseEvent event = mouseAt(to, button);
    event.previousX = from.x();
    event.previousY = from.y();
    return event;
}

} // namespace vemo::kairon::pilot_deck::test
