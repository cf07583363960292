// Labelled markers of one colour and shape, replaced on every setMarkers.
#pragma once

#include "host_api/layers/i_marker_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/marker_map3d_object.h"

namespace vemo::kairon::pilot_deck {

class MarkerMapLayerObject
    : public TypedLayerObject<IMarkerLayerObject, robot_platforms::kairon::gui::obj::MarkerMap3DObject> {
public:
    explicit MarkerMapLayerObject(FrontEnd* frontEnd);

    void setColor(uint32_t argb) override;
    void setMarkerShape(int shape, float size) override;
    void setMarkers(const std::vector<MarkerRecord>& markers) override;
};

} // namespace vemo::kairon::pilot_deck
