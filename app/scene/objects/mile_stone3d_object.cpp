/*
 * Builds the pin once, in the constructor, as a single scaled, turned and raised dart child;
 * moving the container moves the pin with it.
 */
#include "scene/objects/mile_stone3d_object.h"

#include "scene/objects/sharp_arrow_ii3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

MileStone3DObject::MileStone3DObject(Object3DManager* manager) : Object3DContainer(manager)
{
    const auto pin = SharpArrowII3DObject::create(manager, 0x00FF0000);
    pin->setUniformScale(0.3f);
    pin->setColor(0xFF9B03FC);
    // Tip from local +X to straight down, 0.3 below the dart's origin.
    pin->setRotationDegrees(core::Rotation{0, -90, 0});
    // Raising the dart by 0.3 brings its tip to height 0, so a change of scale needs a matching
    // change here.
    pin->setPosition(core::Location{0, 0, 0.3});
    addChild(pin);
}

MileStone3DObject::~MileStone3DObject() = default;

boost::shared_ptr<MileStone3DObject> MileStone3DObject::create(Object3DManager* manager)
{
    return boost::shared_ptr<MileStone3DObject>(new MileStone3DObject(manager));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
