// Rectangle areas of one style, replaced on every setAreas.
#pragma once

#include "host_api/layers/i_rectangle_area_map_layer_object.h"
#include "host_api/layers/rectangle_area_style.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/rect_area_map3d_object.h"

namespace vemo::kairon::pilot_deck {

class RectangleAreaMapLayerObject
    : public TypedLayerObject<IRectangleAreaMapLayerObject,
                              robot_platforms::kairon::gui::obj::RectAreaMap3DObject> {
public:
    // The style can only be given here; there is no setter, so a different style takes a new
    // object.
    RectangleAreaMapLayerObject(FrontEnd* frontEnd, const RectangleAreaStyle& style);

    // Empties the drawn object but keeps it, so setAreas can be called again with the same style.
    void clear() override;
    void setAreas(const std::vector<features::artifact_provider::RectangleArea>& areas) override;
};

} // namespace vemo::kairon::pilot_deck
