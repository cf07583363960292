// The explore map under the robot, redrawn where the grid store changed. It
// keeps drawing while hidden, so the map is whole when shown again.
#pragma once

#include "layers/host_layer.h"

namespace vemo::kairon::pilot_deck {

class MapLayer : public HostLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.map";

    explicit MapLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());

    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void update(IRobotData* data, FrontEnd* frontEnd) override;
};

} // namespace vemo::kairon::pilot_deck
