/*
 * Builds two boxes under one empty group node and then poses only the group, so both parts are
 * laid out in the dock's own frame and move and turn as one.
 */
#include "scene/objects/home_dock3d_object.h"

#include "scene/objects/detached_node.h"
#include "scene/objects/flat_box_node.h"
#include "scene/objects/object3d_manager.h"

namespace vemo::robot_platforms::kairon::gui::obj {

HomeDock3DObject::HomeDock3DObject(Object3DManager* manager, const core::HomeDesc& dock, uint32_t argb)
    : Object3DBase(manager)
{
    irr::scene::ISceneManager* scene = manager->sceneManager();
    irr::scene::ISceneNode* group = detachedNode(scene->addEmptySceneNode(nullptr, -1));
    setSceneNode(group);
    const float length = static_cast<float>(dock.length);
    const float d = static_cast<float>(dock.length / 5);
    addFlatBox(scene, group, {1.0f, {0, 0, 0}, {0, 0, 0}, {0.05f, 0.1f, length}, argb});
    // The bar is 2 * d long and centred at d, so it starts at the plate and reaches two fifths of
    // the dock's length: for length 1, d is 0.2 and the bar runs from 0 to 0.4.
    addFlatBox(scene, group, {1.0f, {d, 0, 0}, {0, 0, 0}, {2 * d, 0.1f, 0.05f}, argb});
    // Centred boxes 0.1 high: lifted by half of it to stand on the ground.
    setPosition(core::Location{dock.pose.x, dock.pose.y, 0.05});
    setRotation(core::Rotation{dock.pose.yaw, 0, 0});
}

HomeDock3DObject::~HomeDock3DObject() = default;

boost::shared_ptr<HomeDock3DObject> HomeDock3DObject::create(Object3DManager* manager, const core::HomeDesc& dock,
                                                             uint32_t argb)
{
    return boost::shared_ptr<HomeDock3DObject>(new HomeDock3DObject(manager, dock, argb));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
