// The patrol list on the map view: a marker on every listed POI and beside it
// the route positions at which the patrol visits it ("0-2"). A 2D overlay
// only; the robot data it is given is not read, the list comes as a snapshot
// from the controller. GUI thread.
#pragma once

#include "host_api/layers/layer2d_records.h"
#include "host_api/layers/layer_base.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class ILayer2dFont;
class ILayer2dImage;
class RobotPatrolPlugin;

class PatrolLayer : public LayerBase {
public:
    static constexpr const char* layerId = "pilotdeck.plugin.patrol.layer_patrol";

    explicit PatrolLayer(boost::shared_ptr<RobotPatrolPlugin> owner);
    ~PatrolLayer() override;

    // Makes the label font and the marker; each attach replaces them.
    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void update(IRobotData*, FrontEnd*) override {}
    void paintOverlay(IRobotData* data, ILayer2dPainter* painter) override;

private:
    boost::shared_ptr<RobotPatrolPlugin> owner_;
    boost::shared_ptr<ILayer2dFont> font_;
    boost::shared_ptr<ILayer2dImage> marker_;
    Layer2dSize markerSize_;
};

} // namespace vemo::kairon::pilot_deck
