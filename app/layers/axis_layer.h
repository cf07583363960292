// The map's axes at the origin of each view; reads no robot data.
#pragma once

#include "layers/host_layer.h"

namespace vemo::kairon::pilot_deck {

class AxisLayer : public HostLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.axis";

    explicit AxisLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());

    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
};

} // namespace vemo::kairon::pilot_deck
