// The small font of marker and UWB labels, from the program folder's media;
// null when it cannot be loaded (text objects then use the built-in font).
// GUI thread.
#pragma once

#include <irrlicht/IGUIFont.h>
#include <irrlicht/ISceneManager.h>

namespace vemo::robot_platforms::kairon::gui::obj {

irr::gui::IGUIFont* smallLabelFont(irr::scene::ISceneManager* scene);

} // namespace vemo::robot_platforms::kairon::gui::obj
