/*
 * Translates Qt button and modifier flags into workmode values: a button picks exactly one value,
 * while modifiers are tested one by one and combined.
 */
#include "host_api/workspace/workmode_event_mapping.h"

#include "host_api/workmodes/workmode_mouse_event.h"

namespace vemo::kairon::pilot_deck {

int32_t workmodeButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return WorkmodeMouseButton::Left;
    case Qt::RightButton: return WorkmodeMouseButton::Right;
    case Qt::MiddleButton: return WorkmodeMouseButton::Middle;
    // None adds no bit to the router's held-button mask.
    default: return WorkmodeMouseButton::None;
    }
}

int32_t workmodeModifiersOf(Qt::KeyboardModifiers modifiers)
{
    // Ctrl and Shift together give 2 | 4 = 6.
    int32_t bits = 0;
    if (modifiers & Qt::AltModifier) bits |= WorkmodeModifier::Alt;
    if (modifiers & Qt::ControlModifier) bits |= WorkmodeModifier::Ctrl;
    if (modifiers & Qt::ShiftModifier) bits |= WorkmodeModifier::Shift;
    return bits;
}

} // namespace vemo::kairon::pilot_deck
