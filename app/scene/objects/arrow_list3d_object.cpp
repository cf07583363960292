/*
 * Turns poses into arrow children, rebuilding the whole set on each call instead of matching old
 * arrows to new poses. Colour, scale and visibility are copied into each arrow as it is made.
 */
#include "scene/objects/arrow_list3d_object.h"

#include "scene/objects/arrow3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

ArrowList3DObject::ArrowList3DObject(Object3DManager* manager) : Object3DContainer(manager) {}

ArrowList3DObject::~ArrowList3DObject() = default;

boost::shared_ptr<ArrowList3DObject> ArrowList3DObject::create(Object3DManager* manager)
{
    return boost::shared_ptr<ArrowList3DObject>(new ArrowList3DObject(manager));
}

void ArrowList3DObject::setArrows(const std::vector<core::Pose>& poses)
{
    constexpr double pi = 3.141592653589793;
    // Runs before the loop, so an empty pose list simply clears the arrows.
    removeAllChildren();
    for (const core::Pose& pose : poses) {
        const auto arrow = Arrow3DObject::create(manager(), irr::video::SColor(0x00FF0000));
        // Height is fixed at 0. The angles below are radians, unlike the degrees used for the axis
        // triad.
        arrow->setPosition(core::Location{pose.x, pose.y, 0});
        // Lays the upright arrow into the ground plane along the heading.
        arrow->setRotation(core::Rotation{0, pi / 2, pose.yaw - pi});
        arrow->setScale(arrowScale_);
        arrow->setColor(colour_);
        arrow->setVisible(visible_);
        addChild(arrow);
    }
}

} // namespace vemo::robot_platforms::kairon::gui::obj
