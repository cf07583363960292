// The record a map view keeps for its visual front end: the engine device, the
// robot data shown, the view's frame hooks, what the live scene shows and a
// copy of its display options. The front end reads it; the view fills it.
// GUI thread.
#pragma once

#include "scene/display_options.h"

#include <irrlicht/IrrlichtDevice.h>

namespace vemo::kairon::pilot_deck {
class IRobotData;
}

namespace vemo::robot_platforms::kairon::gui {

class NrvnIrrControllerAssistantBase;
class SceneContent;

struct FrontEndHost {
    irr::IrrlichtDevice* device = nullptr;
    ::vemo::kairon::pilot_deck::IRobotData* data = nullptr;
    NrvnIrrControllerAssistantBase* hooks = nullptr;
    // Not owned; null shows an empty scene.
    SceneContent* content = nullptr;
    DisplayOptions options;
};

} // namespace vemo::robot_platforms::kairon::gui
