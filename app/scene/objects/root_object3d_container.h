// The top container of a view's scene: an empty engine node straight under the
// scene's root, under which the main scene hangs the objects of every visible
// layer. The visual front end makes it at start-up and deletes it at shutdown.
// GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

namespace vemo::robot_platforms::kairon::gui::obj {

class RootObject3DContainer : public Object3DContainer {
public:
    explicit RootObject3DContainer(Object3DManager* manager);
    ~RootObject3DContainer() override;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
