/*
 * Wraps one laser node as a scene object and passes colour and scans through to it, keeping its
 * own copy of the colour for color().
 */
#include "scene/objects/laser_frame3d_object.h"

#include "scene/objects/laser_frame_scene_node.h"
#include "scene/objects/object3d_manager.h"

#include <boost/make_shared.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {

LaserFrame3DObject::LaserFrame3DObject(Object3DManager* manager)
    : Object3DBase(manager), laser_(new LaserFrameSceneNode(nullptr, manager->sceneManager(), -1))
{
    laser_->setColor(color_);
    setSceneNode(laser_);
}

LaserFrame3DObject::~LaserFrame3DObject() = default;

boost::shared_ptr<LaserFrame3DObject> LaserFrame3DObject::create(Object3DManager* manager)
{
    return boost::make_shared<LaserFrame3DObject>(manager);
}

void LaserFrame3DObject::setColor(uint32_t argb)
{
    color_ = argb;
    laser_->setColor(argb);
}

// The fan is built with the colour set last, so when both change, setColor has to come first for
// the new scan to show it.
void LaserFrame3DObject::setScan(const std::vector<features::system_resource::LaserPoint>& points)
{
    laser_->setScan(points);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
