/*
 * Holds the dot style and forwards it to the node that draws the dots. The node takes radius,
 * length and colour together, so each setter stores its own part and sends all three.
 */
#include "scene/objects/path3d_object.h"

#include "scene/objects/object3d_manager.h"

#include <boost/make_shared.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {

Path3DObject::Path3DObject(Object3DManager* manager)
    : Object3DBase(manager), dots_(new MultiDotsSceneNode(nullptr, manager->sceneManager(), -1))
{
    // The base now owns the node; dots_ is a second, typed pointer to it that holds no reference.
    setSceneNode(dots_);
    dots_->setDotStyle(radius_, length_, color_);
}

Path3DObject::~Path3DObject() = default;

boost::shared_ptr<Path3DObject> Path3DObject::create(Object3DManager* manager)
{
    return boost::make_shared<Path3DObject>(manager);
}

void Path3DObject::setColor(uint32_t argb)
{
    color_ = argb;
    dots_->setDotStyle(radius_, length_, color_);
}

void Path3DObject::setDotSize(float radius, float length)
{
    radius_ = radius;
    length_ = length;
    dots_->setDotStyle(radius_, length_, color_);
}

void Path3DObject::setPath(const MultiDotsSceneNode::Points& points)
{
    dots_->setPoints(points);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
