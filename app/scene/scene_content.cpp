/*
 * Gives the abstract content interface its virtual destructor, defined out of line.
 */
#include "scene/scene_content.h"

namespace vemo::robot_platforms::kairon::gui {

SceneContent::~SceneContent() = default;

} // namespace vemo::robot_platforms::kairon::gui
