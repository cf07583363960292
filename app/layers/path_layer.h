// The remaining path as small green dots, and its milestones; both refresh on
// the path's changed flag.
#pragma once

#include "layers/host_layer.h"

namespace vemo::kairon::pilot_deck {

class PathLayer : public HostLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.path";

    explicit PathLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());

    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void update(IRobotData* data, FrontEnd* frontEnd) override;
};

class MilestoneLayer : public HostLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.milestone";

    explicit MilestoneLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());

    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void update(IRobotData* data, FrontEnd* frontEnd) override;
};

} // namespace vemo::kairon::pilot_deck
