// An image of the 2D overlay kit, loaded once by the layer manager and kept by
// the layer that draws it. Plug-ins call it by slot position. GUI thread.
#pragma once

#include "host_api/layers/layer2d_records.h"

namespace vemo::kairon::pilot_deck {

class ILayer2dImage {
public:
    virtual ~ILayer2dImage();

    // 0 × 0 when the file could not be read.
    virtual Layer2dSize size() const = 0;
};

} // namespace vemo::kairon::pilot_deck
