/*
 * Keeps the objects of all views in one list and picks out a view's share by comparing front-end
 * addresses. A derived layer fills the list through holdObject, and the hooks for attaching and
 * updating do nothing here. The list is walked without null checks, so a null object must never be
 * held.
 */
#include "host_api/layers/layer_base.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {

LayerBase::LayerBase(std::string id, std::string name, bool visible)
    : id_(std::move(id)), name_(std::move(name)), visible_(visible)
{
}

LayerBase::~LayerBase() = default;

void LayerBase::setVisible(bool visible)
{
    visible_ = visible;
    for (const LayerObjectPtr& object : heldObjects_) object->setVisible(visible);
}

void LayerBase::attachRobot(IRobotData*, FrontEnd*) {}

void LayerBase::update(IRobotData*, FrontEnd*) {}

std::vector<ILayer::Object3DPtr> LayerBase::objects(FrontEnd* frontEnd)
{
    std::vector<Object3DPtr> result;
    // A hidden layer hands out nothing, whatever the state of its individual objects.
    if (!visible_) return result;
    result.reserve(heldObjects_.size());
    for (const LayerObjectPtr& object : heldObjects_) {
        if (object->frontEnd() != frontEnd) continue;
        // A layer object without a 3D object is skipped, so callers never receive an empty
        // pointer.
        if (Object3DPtr object3D = object->object3D()) result.push_back(std::move(object3D));
    }
    return result;
}

void LayerBase::removeRobotObjects(FrontEnd* frontEnd)
{
    // remove_if moves the kept objects forward in their old order and erase cuts off the rest, so
    // other views keep their drawing order.
    heldObjects_.erase(std::remove_if(heldObjects_.begin(), heldObjects_.end(),
                                      [frontEnd](const LayerObjectPtr& object) {
                                          return object->frontEnd() == frontEnd;
                                      }),
                       heldObjects_.end());
}

void LayerBase::clearObjects()
{
    heldObjects_.clear();
}

} // namespace vemo::kairon::pilot_deck
