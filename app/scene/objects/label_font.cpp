/*
 * Looks the font up in the scene's GUI environment, which keeps ownership, so callers must not
 * drop it.
 */
#include "scene/objects/label_font.h"

#include "scene/media_files.h"

#include <irrlicht/IGUIEnvironment.h>

namespace vemo::robot_platforms::kairon::gui::obj {

irr::gui::IGUIFont* smallLabelFont(irr::scene::ISceneManager* scene)
{
    return scene->getGUIEnvironment()->getFont(smallFontFile);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
