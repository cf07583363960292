// The plain layer object: one 3D object the caller built, for one front end.
// The layer manager's createLayerObject makes them for the host layers. GUI thread.
#pragma once

#include "host_api/layers/i_layer_object.h"

namespace vemo::kairon::pilot_deck {

class LayerObject : public ILayerObject {
public:
    // The object must not be null.
    LayerObject(FrontEnd* frontEnd, Object3DPtr object);

    void setVisible(bool visible) override;
    Object3DPtr object3D() const override { return object_; }
    FrontEnd* frontEnd() const override { return frontEnd_; }
    void setPosition(const core::Location& location) override;
    void setRotation(const core::Rotation& rotation) override;
    void setPose(const core::Pose& pose) override;
    void setScale(const irr::core::vector3df& scale) override;

private:
    FrontEnd* const frontEnd_;
    const Object3DPtr object_;
};

} // namespace vemo::kairon::pilot_deck
