// What the 3D view may show, fixed by the main-frame view and handed to its
// front end once after start; the impact-sensor markers read the two sonar
// values. Plain value, GUI thread.
#pragma once

namespace vemo::robot_platforms::kairon::gui {

struct DisplayOptions {
    bool flags[6] = {false, true, true, true, true, true};
    float sonarTriggerDistance = 2.0f;     // metres
    float sonarFieldOfView = 0.2617994f;  // π/12, radians
};

} // namespace vemo::robot_platforms::kairon::gui
