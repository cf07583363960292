// The latest laser scan as a faint fan at the pose the scan was taken at. The
// only host layer that stops refreshing while hidden. While the robot is
// retried or not answering the fan is empty, until its next scan.
#pragma once

#include "layers/host_layer.h"

namespace vemo::kairon::pilot_deck {

class LaserLayer : public HostLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.laser";

    explicit LaserLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());

    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void update(IRobotData* data, FrontEnd* frontEnd) override;
};

} // namespace vemo::kairon::pilot_deck
