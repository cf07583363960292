// Charging docks, each a T on the ground turned to the dock's yaw.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "core/home_desc.h"
#include "host_api/layers/i_layer_object.h"

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IHomeDocksLayerObject : public ILayerObject {
public:
    ~IHomeDocksLayerObject() override;

    virtual void clear() = 0;
    // Replaces every dock; all in one colour.
    virtual void setHomeDocks(const std::vector<core::HomeDesc>& docks, uint32_t argb) = 0;
};

} // namespace vemo::kairon::pilot_deck
