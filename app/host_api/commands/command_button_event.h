// What a command's tool button saw of the last mouse press or release that
// reached it, handed to ICommand::onPressed and onReleased. Values are
// WorkmodeMouseButton bits (left 1, right 2, middle 4). Plain value; plug-ins
// read it by field order: binding.
#pragma once

#include <cstdint>

namespace vemo::kairon::pilot_deck {

struct CommandButtonEvent {
    // The button of the event; 0 for any other than the three.
    int32_t button = 0;
    // The buttons still held after the event: a release no longer holds its button.
    int32_t buttons = 0;
};

} // namespace vemo::kairon::pilot_deck
