// Pose arrows drawn at z 0. Visibility, scale and colour are stored for the
// arrows the next setArrows builds; the position set last is remembered.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "host_api/layers/i_layer_object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IArrowLayerObject : public ILayerObject {
public:
    ~IArrowLayerObject() override;

    virtual void setColor(const uint32_t& argb) = 0;
    // Kept with the object, not drawn.
    virtual void setText(std::string text) = 0;
    virtual std::string text() = 0;
    // The last setPosition argument, whatever setPose did since.
    virtual core::Location position() = 0;
    // Replaces every arrow.
    virtual void setArrows(const std::vector<core::Pose>& poses) = 0;
};

} // namespace vemo::kairon::pilot_deck
