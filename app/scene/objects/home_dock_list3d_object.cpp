/*
 * Holds one child object per dock and replaces them all on each set, so no dock is matched against
 * an earlier one.
 */
#include "scene/objects/home_dock_list3d_object.h"

#include "scene/objects/home_dock3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

HomeDockList3DObject::HomeDockList3DObject(Object3DManager* manager) : Object3DContainer(manager) {}

HomeDockList3DObject::~HomeDockList3DObject() = default;

boost::shared_ptr<HomeDockList3DObject> HomeDockList3DObject::create(Object3DManager* manager)
{
    return boost::shared_ptr<HomeDockList3DObject>(new HomeDockList3DObject(manager));
}

void HomeDockList3DObject::clear()
{
    removeAllChildren();
}

void HomeDockList3DObject::setHomeDocks(const std::vector<core::HomeDesc>& docks, uint32_t argb)
{
    // Without this the new docks would add to the old ones; an empty list simply leaves no
    // children.
    removeAllChildren();
    for (const core::HomeDesc& dock : docks)
        addChild(HomeDock3DObject::create(manager(), dock, argb));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
