// The mouse and wheel record the workspace builds from a map-view event and
// hands to each workmode of its stack, with the button and modifier bits it
// carries. Plug-ins read it by field order: append only. GUI thread.
#pragma once

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct WorkmodeMouseButton {
    enum Value : int32_t { None = 0, Left = 1, Right = 2, Middle = 4 };
};

struct WorkmodeModifier {
    enum Value : int32_t { Alt = 1, Ctrl = 2, Shift = 4 };
};

struct WorkmodeMouseEvent {
    // The button pressed or released; on a move 0, or 1 or 2 while a drag is offered.
    int32_t button = 0;
    // Held buttons after this event, as the workspace has accumulated them.
    int32_t buttons = 0;
    int32_t modifiers = 0;
    // Widget position of the previous move; moves only.
    int32_t previousX = 0;
    int32_t previousY = 0;
    // Widget pixels from the view's top-left corner.
    int32_t x = 0;
    int32_t y = 0;
    // Metres; 0 when the view found no map point under (x, y).
    float mapX = 0;
    float mapY = 0;
    // 120 per notch; wheel events only.
    int32_t wheelDelta = 0;
    // False when the view found no map point: nothing may be sent to the robot from mapX, mapY.
    bool mapValid = false;
};

using WorkmodeWheelEvent = WorkmodeMouseEvent;
// The moves recorded while one button is held, at least 5 pixels apart.
using WorkmodeDragTrail = std::vector<WorkmodeMouseEvent>;

} // namespace vemo::kairon::pilot_deck
