// The common slots of a typed layer object, passed to the one 3D object it wraps;
// the typed classes add their own slots on top. GUI thread.
#pragma once

#include "layers/layer_object.h"
#include "scene/objects/object3d_manager.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {

// The front end is also the view's object manager.
robot_platforms::kairon::gui::obj::Object3DManager* objectManagerOf(ILayerObject::FrontEnd* frontEnd);

template <class Interface, class Object>
class TypedLayerObject : public Interface {
public:
    using FrontEnd = ILayerObject::FrontEnd;
    using Object3DPtr = ILayerObject::Object3DPtr;

    // The object must not be null.
    TypedLayerObject(FrontEnd* frontEnd, boost::shared_ptr<Object> object)
        : common_(frontEnd, object), object_(std::move(object))
    {
    }

    void setVisible(bool visible) override { common_.setVisible(visible); }
    Object3DPtr object3D() const override { return object_; }
    FrontEnd* frontEnd() const override { return common_.frontEnd(); }
    void setPosition(const core::Location& location) override { common_.setPosition(location); }
    void setRotation(const core::Rotation& rotation) override { common_.setRotation(rotation); }
    void setPose(const core::Pose& pose) override { common_.setPose(pose); }
    void setScale(const irr::core::vector3df& scale) override { common_.setScale(scale); }

protected:
    Object& object() const { return *object_; }

private:
    LayerObject common_;
    const boost::shared_ptr<Object> object_;
};

} // namespace vemo::kairon::pilot_deck
