// The workspace's layer registry as the rest of the program finds it in the
// application context. GUI thread.
#pragma once

#include "layers/i_layer.h"

#include "controller/data_model/i_robot_data.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

class ILayerManager {
public:
    virtual ~ILayerManager() = default;
    // Empty when no layer has that id.
    virtual boost::shared_ptr<ILayer> layerById(const std::string& id) = 0;

    // The passes a 3D view runs over every layer for its robot: attach once when
    // its main scene starts, update every frame, collect the objects of the
    // visible layers (layer by layer), detach when the scene is left.
    virtual void attachRobot(IRobotData* data, ViewKey view) = 0;
    virtual void updateLayers(IRobotData* data, ViewKey view) = 0;
    virtual LayerObjects collectObjects(ViewKey view) = 0;
    virtual void detachRobot(ViewKey view) = 0;
};

} // namespace vemo::kairon::pilot_deck
