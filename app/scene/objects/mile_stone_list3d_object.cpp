/*
 * Replaces its child pins with one new pin per given location, in list order, keeping no copy of
 * the locations.
 */
#include "scene/objects/mile_stone_list3d_object.h"

#include "scene/objects/mile_stone3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

MileStoneList3DObject::MileStoneList3DObject(Object3DManager* manager) : Object3DContainer(manager) {}

MileStoneList3DObject::~MileStoneList3DObject() = default;

boost::shared_ptr<MileStoneList3DObject> MileStoneList3DObject::create(Object3DManager* manager)
{
    return boost::shared_ptr<MileStoneList3DObject>(new MileStoneList3DObject(manager));
}

void MileStoneList3DObject::setMilestones(const std::vector<core::Location>& milestones)
{
    // Clearing first makes an empty list remove all pins; without it, each update would add to the
    // old ones.
    removeAllChildren();
    for (const core::Location& location : milestones) {
        const auto milestone = MileStone3DObject::create(manager());
        milestone->setPosition(location);
        addChild(milestone);
    }
}

} // namespace vemo::robot_platforms::kairon::gui::obj
