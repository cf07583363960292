// The robot's own charging dock in red and every other known dock in orange,
// one pair of dock objects per view.
#pragma once

#include "layers/host_layer.h"
#include "host_api/layers/i_home_docks_layer_object.h"

#include <map>

namespace vemo::kairon::pilot_deck {

class HomeDockLayer : public HostLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.home_dock";
    static constexpr uint32_t homeColour = 0xFFFF0000;
    static constexpr uint32_t dockColour = 0xFFFF7F00;

    explicit HomeDockLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());

    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    // On a changed home dock: the description in red, the other docks in orange.
    void update(IRobotData* data, FrontEnd* frontEnd) override;
    void removeRobotObjects(FrontEnd* frontEnd) override;
    void clearObjects() override;

private:
    struct Pair {
        boost::shared_ptr<IHomeDocksLayerObject> home;
        boost::shared_ptr<IHomeDocksLayerObject> docks;
    };
    std::map<FrontEnd*, Pair> pairs_;
};

} // namespace vemo::kairon::pilot_deck
