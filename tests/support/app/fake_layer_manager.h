// The layer manager as the 3D view sees it, over layers a test adds: the
// view passes run over the layers in order and are recorded by name.
// Registers itself in the process's application context while it lives.
#pragma once

#include "context/base_service.h"
#include "layers/i_layer_manager.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace pilotdeck::test {

class FakeLayerManager : public vemo::context::BaseService<FakeLayerManager>,
                         public vemo::kairon::pilot_deck::ILayerManager {
public:
    using ILayer = vemo::kairon::pilot_deck::ILayer;
    using IRobotData = vemo::kairon::pilot_deck::IRobotData;
    using ViewKey = vemo::kairon::pilot_deck::ViewKey;
    using LayerObjects = vemo::kairon::pilot_deck::LayerObjects;

    // Made, registered and started in the application context.
    static boost::shared_ptr<FakeLayerManager> install();
    static void uninstall(const boost::shared_ptr<FakeLayerManager>& manager);

    FakeLayerManager() { addProvide(typeid(ILayerManager)); }
    void addLayer(const boost::shared_ptr<ILayer>& layer) { layers_.push_back(layer); }

    boost::shared_ptr<ILayer> layerById(const std::string& id) override;
    void attachRobot(IRobotData* data, ViewKey view) override;
    void updateLayers(IRobotData* data, ViewKey view) override;
    LayerObjects collectObjects(ViewKey view) override;
    void detachRobot(ViewKey view) override;

    // "attach", "update", "collect", "detach", in call order.
    std::vector<std::string> passes;
    IRobotData* lastData = nullptr;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    std::vector<boost::shared_ptr<ILayer>> layers_;
};

} // namespace pilotdeck::test
