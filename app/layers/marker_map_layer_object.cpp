/*
 * Wraps one MarkerMap3DObject and passes it colour, shape and size as given. Only the marker list
 * is converted, from the layer interface's record type to the scene's own.
 */
#include "layers/marker_map_layer_object.h"

namespace vemo::kairon::pilot_deck {

namespace obj = robot_platforms::kairon::gui::obj;

MarkerMapLayerObject::MarkerMapLayerObject(FrontEnd* frontEnd)
    : TypedLayerObject(frontEnd, obj::MarkerMap3DObject::create(objectManagerOf(frontEnd)))
{
}

void MarkerMapLayerObject::setColor(uint32_t argb)
{
    object().setColor(argb);
}

void MarkerMapLayerObject::setMarkerShape(int shape, float size)
{
    object().setMarkerStyle(shape, size);
}

void MarkerMapLayerObject::setMarkers(const std::vector<MarkerRecord>& markers)
{
    std::vector<obj::MarkerRecord> shown;
    shown.reserve(markers.size());
    // The unqualified MarkerRecord is the interface's type and obj::MarkerRecord the scene's;
    // order and duplicates are kept.
    for (const MarkerRecord& marker : markers) shown.push_back(obj::MarkerRecord{marker.id, marker.pose, marker.value});
    object().setMarkers(shown);
}

} // namespace vemo::kairon::pilot_deck
