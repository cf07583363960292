// The layer manager as the host drives it: the passes of the 3D view (attach
// every layer, update them each frame, collect the visible objects, detach),
// the overlay paint, and the wrapping of a host layer's own 3D object. GUI thread.
#pragma once

#include "context/i_context.h"
#include "host_api/layers/i_layer2d_painter.h"
#include "host_api/layers/i_layer_manager.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace vemo::kairon::pilot_deck {

class IRobotData;

class IHostLayerManager : public ILayerManager {
public:
    using Object3DPtr = ILayer::Object3DPtr;

    ~IHostLayerManager() override;

    // Every layer, visible or not.
    virtual void attachRobot(IRobotData* data, FrontEnd* frontEnd) = 0;
    // A layer added since the last attach pass is attached first, once.
    virtual void updateLayers(IRobotData* data, FrontEnd* frontEnd) = 0;
    // Visible layers only: layers in list order, each in its own order.
    virtual std::vector<Object3DPtr> collectObjects(FrontEnd* frontEnd) = 0;
    // Leaves the marks: the next attach pass attaches everything again.
    virtual void detachRobot(FrontEnd* frontEnd) = 0;
    // A plain layer object; the object must not be null.
    virtual boost::shared_ptr<ILayerObject> createLayerObject(FrontEnd* frontEnd, Object3DPtr object) = 0;
    // Every layer, visible or not.
    virtual void paintLayerOverlays(IRobotData* data, ILayer2dPainter* painter) = 0;
};

// The layer manager of the context when it is the host's; null otherwise.
boost::shared_ptr<IHostLayerManager> findHostLayerManager(context::IContext& context);

} // namespace vemo::kairon::pilot_deck
