// Rectangle areas (their oriented rectangles), drawn in the style the object was
// built with.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "features/artifact_provider/rectangle_area.h"
#include "host_api/layers/i_layer_object.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

class IRectangleAreaMapLayerObject : public ILayerObject {
public:
    ~IRectangleAreaMapLayerObject() override;

    virtual void clear() = 0;
    // Replaces every area.
    virtual void setAreas(const std::vector<features::artifact_provider::RectangleArea>& areas) = 0;
};

} // namespace vemo::kairon::pilot_deck
