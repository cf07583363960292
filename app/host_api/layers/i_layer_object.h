// The handle through which a layer or a plug-in owns one 3D object of one view:
// visibility and placement pass straight to the wrapped object, which converts
// to the engine's axes. The typed layer objects append their slots after these.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "core/location.h"
#include "core/pose.h"
#include "core/rotation.h"
#include "host_api/layers/scene_forward.h"

#include <boost/shared_ptr.hpp>
#include <irrlicht/vector3d.h>

namespace vemo::kairon::pilot_deck {

class ILayerObject {
public:
    using FrontEnd = robot_platforms::kairon::gui::IrrVisualFrontEndImpl;
    using Object3DPtr = boost::shared_ptr<robot_platforms::kairon::gui::obj::Object3DBase>;

    virtual ~ILayerObject();

    virtual void setVisible(bool visible) = 0;
    // A new share: a holder keeps the 3D object alive past the layer object.
    virtual Object3DPtr object3D() const = 0;
    // The view it was built for; never dereferenced after construction.
    virtual FrontEnd* frontEnd() const = 0;
    virtual void setPosition(const core::Location& location) = 0;
    // Radians.
    virtual void setRotation(const core::Rotation& rotation) = 0;
    virtual void setPose(const core::Pose& pose) = 0;
    // Per map axis, z up.
    virtual void setScale(const irr::core::vector3df& scale) = 0;
};

} // namespace vemo::kairon::pilot_deck
