// Continuous traces drawn as joined boxes.
#pragma once

#include "host_api/layers/i_trace_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/trace3d_object.h"

namespace vemo::kairon::pilot_deck {

// The trace slots and the common slots inherited from TypedLayerObject reach the same 3D object,
// which the base shares through object3D(), so changes made through either path affect one scene
// item.
class Trace3DLayerObject
    : public TypedLayerObject<ITraceLayerObject, robot_platforms::kairon::gui::obj::Trace3DObject> {
public:
    explicit Trace3DLayerObject(FrontEnd* frontEnd);

    void setColor(const uint32_t& argb) override;
    void setTraceSize(const float& width, const float& height) override;
    void setTrace(Trace trace) override;
    void setTraces(std::vector<Trace> traces) override;
};

} // namespace vemo::kairon::pilot_deck
