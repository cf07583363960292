// A rectangle around or ahead of the robot, in metres: x along the robot's
// heading, y across it. Plain value.
#pragma once

namespace vemo::kairon::pilot_deck {

struct RectSize {
    float x = 0;
    float y = 0;
};

} // namespace vemo::kairon::pilot_deck
