/*
 * Assembles the triad once, in the constructor, from three separately coloured arrows; as children
 * they move, turn and scale with the container.
 */
#include "scene/objects/axis3d_container.h"

#include "scene/objects/arrow3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

Axis3DContainer::Axis3DContainer(Object3DManager* manager) : Object3DContainer(manager)
{
    const auto red = Arrow3DObject::create(manager, irr::video::SColor(0x00FF0000));
    const auto green = Arrow3DObject::create(manager, irr::video::SColor(0x0000FF00));
    const auto blue = Arrow3DObject::create(manager, irr::video::SColor(0x000000FF));
    // An arrow starts upright, which is already the z axis, so blue is not turned while red and
    // green take one quarter turn each.
    red->setRotationDegrees(core::Rotation{0, -90, 0});
    green->setRotationDegrees(core::Rotation{0, 0, -90});
    addChild(red);
    addChild(green);
    addChild(blue);
}

Axis3DContainer::~Axis3DContainer() = default;

boost::shared_ptr<Axis3DContainer> Axis3DContainer::create(Object3DManager* manager)
{
    return boost::shared_ptr<Axis3DContainer>(new Axis3DContainer(manager));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
