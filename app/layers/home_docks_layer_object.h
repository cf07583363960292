// Charging docks, all in one colour, replaced on every call.
#pragma once

#include "host_api/layers/i_home_docks_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/home_dock_list3d_object.h"

namespace vemo::kairon::pilot_deck {

class HomeDocksLayerObject
    : public TypedLayerObject<IHomeDocksLayerObject, robot_platforms::kairon::gui::obj::HomeDockList3DObject> {
public:
    explicit HomeDocksLayerObject(FrontEnd* frontEnd);

    void clear() override;
    void setHomeDocks(const std::vector<core::HomeDesc>& docks, uint32_t argb) override;
};

} // namespace vemo::kairon::pilot_deck
