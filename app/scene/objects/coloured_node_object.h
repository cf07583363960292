// A 3D object whose whole look is one scene node of its own kind with a
// colour setter (arrow, flag, flat arrow): it makes the node and keeps the
// colour last given. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"
#include "scene/objects/object3d_manager.h"

#include <irrlicht/SColor.h>

namespace vemo::robot_platforms::kairon::gui::obj {

template <class Node>
class ColouredNodeObject : public Object3DBase {
public:
    ColouredNodeObject(Object3DManager* manager, irr::video::SColor colour) : Object3DBase(manager)
    {
        setSceneNode(new Node(nullptr, manager->sceneManager(), -1));
        setColor(colour);
    }

    void setColor(irr::video::SColor colour)
    {
        static_cast<Node*>(sceneNode())->setColor(colour);
        colour_ = colour;
    }
    irr::video::SColor color() const { return colour_; }

private:
    irr::video::SColor colour_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
