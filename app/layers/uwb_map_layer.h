// The robot's UWB points, one marker each.
#pragma once

#include "layers/host_layer.h"

namespace vemo::kairon::pilot_deck {

// Relies on HostLayer to hold the map objects between attachRobot, which adds one per call, and
// update, which refreshes those of the given view.
class UwbMapLayer : public HostLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.uwbmap";

    explicit UwbMapLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());

    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void update(IRobotData* data, FrontEnd* frontEnd) override;
};

} // namespace vemo::kairon::pilot_deck
