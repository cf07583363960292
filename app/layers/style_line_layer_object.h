// Segments drawn as walls whose corners join where they meet.
#pragma once

#include "host_api/layers/i_line_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/virtual_wall_list3d_object.h"

namespace vemo::kairon::pilot_deck {

// Adds the line slots to the common ones of TypedLayerObject, such as pose and visibility; both
// sets act on the same wall list, which the base holds for the wrapper's whole life.
class StyleLineLayerObject
    : public TypedLayerObject<ILineLayerObject, robot_platforms::kairon::gui::obj::VirtualWallList3DObject> {
public:
    explicit StyleLineLayerObject(FrontEnd* frontEnd);

    void setColor(const uint32_t& argb) override;
    void setLineSize(const float& width, const float& height) override;
    void setLines(const std::vector<core::Line>& lines) override;
};

} // namespace vemo::kairon::pilot_deck
