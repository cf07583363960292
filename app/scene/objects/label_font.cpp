#include "scene/objects/label_font.h"

#include <irrlicht/IGUIEnvironment.h>

namespace vemo::robot_platforms::kairon::gui::obj {

irr::gui::IGUIFont* smallLabelFont(irr::scene::ISceneManager* scene)
{
    return scene->getGUIEnvironment()->getFont("media/fonts/dinprolight_6.xml");
}

} // namespace vemo::robot_platforms::kairon::gui::obj
