/*
 * Passes trace settings on to one Trace3DObject created for the view, without keeping a copy.
 */
#include "layers/trace3d_layer_object.h"

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::Trace3DObject;

Trace3DLayerObject::Trace3DLayerObject(FrontEnd* frontEnd)
    : TypedLayerObject(frontEnd, Trace3DObject::create(objectManagerOf(frontEnd)))
{
}

void Trace3DLayerObject::setColor(const uint32_t& argb)
{
    object().setColor(argb);
}

void Trace3DLayerObject::setTraceSize(const float& width, const float& height)
{
    object().setSize(width, height);
}

void Trace3DLayerObject::setTrace(Trace trace)
{
    object().setTrace(trace);
}

void Trace3DLayerObject::setTraces(std::vector<Trace> traces)
{
    // The range constructor converts the traces one by one into the scene object's own trace type;
    // an empty list arrives as an empty vector.
    object().setPoints(std::vector<Trace3DObject::Trace>(traces.begin(), traces.end()));
}

} // namespace vemo::kairon::pilot_deck
