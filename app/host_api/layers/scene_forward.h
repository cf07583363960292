// The scene types that layer interfaces name without needing their definitions:
// the front end (a view's key, compared by address) and the 3D object base.
#pragma once

namespace vemo::robot_platforms::kairon::gui {
class IrrVisualFrontEndImpl;
namespace obj {
class Object3DBase;
}
} // namespace vemo::robot_platforms::kairon::gui
