#include "scene/objects/arrow3d_object.h"

#include "scene/objects/arrow_scene_node.h"
#include "scene/objects/object3d_manager.h"

namespace vemo::robot_platforms::kairon::gui::obj {

Arrow3DObject::Arrow3DObject(Object3DManager* manager, irr::video::SColor colour) : Object3DBase(manager)
{
    setSceneNode(new ArrowSceneNode(nullptr, manager->sceneManager(), -1));
    setColor(colour);
}

Arrow3DObject::~Arrow3DObject() = default;

boost::shared_ptr<Arrow3DObject> Arrow3DObject::create(Object3DManager* manager, irr::video::SColor colour)
{
    return boost::shared_ptr<Arrow3DObject>(new Arrow3DObject(manager, colour));
}

void Arrow3DObject::setColor(irr::video::SColor colour)
{
    static_cast<ArrowSceneNode*>(sceneNode())->setColor(colour);
    colour_ = colour;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
