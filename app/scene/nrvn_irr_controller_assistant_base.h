// The per-frame hooks through which the visual front end calls back into its
// view: after the 3D scene is drawn (the 2D overlay goes here) and after the
// engine's own GUI. GUI thread, inside the frame.
#pragma once

namespace vemo::robot_platforms::kairon::gui {

class NrvnIrrControllerAssistantBase {
public:
    virtual ~NrvnIrrControllerAssistantBase() = default;
    virtual void onSceneDrawn() {}
    virtual void onGuiDrawn() {}
};

} // namespace vemo::robot_platforms::kairon::gui
