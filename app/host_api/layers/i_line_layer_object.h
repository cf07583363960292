// Straight segments on the ground, as plain boxes or as joined walls depending on
// the factory that made it. Colour and size apply to the next setLines.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "core/line.h"
#include "host_api/layers/i_layer_object.h"

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ILineLayerObject : public ILayerObject {
public:
    ~ILineLayerObject() override;

    virtual void setColor(const uint32_t& argb) = 0;
    virtual void setLineSize(const float& width, const float& height) = 0;
    // Replaces everything drawn before.
    virtual void setLines(const std::vector<core::Line>& lines) = 0;
};

} // namespace vemo::kairon::pilot_deck
