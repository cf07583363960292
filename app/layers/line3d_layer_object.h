// Independent segments drawn as thin boxes, each with a marker at its start.
#pragma once

#include "host_api/layers/i_line_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/line3d_object.h"

namespace vemo::kairon::pilot_deck {

class Line3DLayerObject
    : public TypedLayerObject<ILineLayerObject, robot_platforms::kairon::gui::obj::Line3DObject> {
public:
    explicit Line3DLayerObject(FrontEnd* frontEnd);

    void setColor(const uint32_t& argb) override;
    void setLineSize(const float& width, const float& height) override;
    void setLines(const std::vector<core::Line>& lines) override;
};

} // namespace vemo::kairon::pilot_deck
