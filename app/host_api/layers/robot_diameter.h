// The diameter a robot model is drawn at, for the host's model and whoever
// stands in for it: sizes too small to draw (zero and negative ones included)
// take the default, which is also the diameter of a robot that tells none.
// Metres.
#pragma once

namespace vemo::kairon::pilot_deck {

constexpr float defaultRobotDiameter = 0.36f;

constexpr float drawnRobotDiameter(float metres)
{
    return metres < 1.1920929e-7f ? defaultRobotDiameter : metres;
}

} // namespace vemo::kairon::pilot_deck
