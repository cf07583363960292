// Labelled markers; colour and shape apply to the next setMarkers.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "host_api/layers/i_layer_object.h"
#include "host_api/layers/marker_record.h"

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IMarkerLayerObject : public ILayerObject {
public:
    ~IMarkerLayerObject() override;

    virtual void setColor(uint32_t argb) = 0;
    // Shape 1 a disc of radius size, 0 a square plate of edge size; any other
    // shape draws no markers.
    virtual void setMarkerShape(int shape, float size) = 0;
    // Replaces every marker.
    virtual void setMarkers(const std::vector<MarkerRecord>& markers) = 0;
};

} // namespace vemo::kairon::pilot_deck
