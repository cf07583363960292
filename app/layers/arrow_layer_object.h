// Pose arrows; visibility, colour and scale apply to the arrows of the next
// setArrows.
#pragma once

#include "host_api/layers/i_arrow_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/arrow_list3d_object.h"

#include <string>

namespace vemo::kairon::pilot_deck {

// Implements the arrow layer interface over a scene object reached through the base's object().
// Position and text are read back from members here, not from the scene object.
class ArrowLayerObject
    : public TypedLayerObject<IArrowLayerObject, robot_platforms::kairon::gui::obj::ArrowList3DObject> {
public:
    explicit ArrowLayerObject(FrontEnd* frontEnd);

    void setPosition(const core::Location& location) override;
    void setScale(const irr::core::vector3df& scale) override;
    void setColor(const uint32_t& argb) override;
    // Only stores the text for text(); the scene object is not told.
    void setText(std::string text) override { text_ = std::move(text); }
    std::string text() override { return text_; }
    core::Location position() override { return position_; }
    void setArrows(const std::vector<core::Pose>& poses) override;

private:
    // Value-initialised, so position() has a defined answer before the first setPosition.
    core::Location position_{};
    std::string text_;
};

} // namespace vemo::kairon::pilot_deck
