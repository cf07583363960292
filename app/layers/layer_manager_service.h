// The host's layer registry and the driver of its passes: the 3D scene of each
// view attaches every layer once, updates them every frame, collects the 3D
// objects of the visible ones and detaches them when the view goes; the view's
// overlay lets every layer paint. A layer removed during a pass lives until the
// pass ends, so a call into a layer its owner drops meanwhile returns on a live
// object; layers must not change the list from inside a pass. GUI thread, no lock.
#pragma once

#include "context/base_service.h"
#include "host_api/layers/i_layer_object.h"
#include "layers/i_host_layer_manager.h"

#include <boost/enable_shared_from_this.hpp>

#include <vector>

namespace vemo::kairon::pilot_deck {

class LayerManagerService : public context::BaseService<LayerManagerService>,
                            public IHostLayerManager,
                            public boost::enable_shared_from_this<LayerManagerService> {
public:
    using FrontEnd = ILayer::FrontEnd;

    static boost::shared_ptr<LayerManagerService> create();

    void addLayer(LayerPtr layer) override;
    void removeLayerById(std::string id) override;
    void removeLayer(LayerPtr layer) override;
    void removeAllLayers() override;
    int layerCount() override { return int(layers_.size()); }
    LayerPtr layerByName(std::string name) override;
    LayerPtr layerById(const std::string& id) override;
    const std::vector<LayerPtr>& layers() override { return layers_; }
    boost::shared_ptr<IMapManager> createMapManager() override;
    // Plug-ins cannot construct the executable's classes: each factory builds its
    // typed object for the front end, set up, and leaves it to the calling layer.
    boost::shared_ptr<IPointLayerObject> createPoint3DObject(FrontEnd* frontEnd, uint32_t argb, float radius,
                                                             float height) override;
    boost::shared_ptr<ILineLayerObject> createLine3DObject(FrontEnd* frontEnd, uint32_t argb, float width,
                                                           float height) override;
    boost::shared_ptr<ILineLayerObject> createStyleLineObject(FrontEnd* frontEnd, uint32_t argb, float width,
                                                              float height) override;
    boost::shared_ptr<ILaserAreaLayerObject> createLaserAreaObject(FrontEnd* frontEnd, uint32_t argb) override;
    boost::shared_ptr<IMapLayerObject> createMapLayerObject(FrontEnd* frontEnd, const MapDisplayOptions& options,
                                                            float height) override;
    boost::shared_ptr<ISparseGridMapLayerObject> createSparseGridMapObject(FrontEnd* frontEnd,
                                                                           const SparseGridStyle& style,
                                                                           float height) override;
    boost::shared_ptr<ITraceLayerObject> createTrace3DObject(FrontEnd* frontEnd, uint32_t argb, float width,
                                                             float height) override;
    boost::shared_ptr<ICustomizedModelLayerObject> createCustomizedModelObject(FrontEnd* frontEnd,
                                                                               const std::string& modelPath) override;
    boost::shared_ptr<IHomeDocksLayerObject> createHomeDocksObject(FrontEnd* frontEnd) override;
    boost::shared_ptr<IRobotLayerObject> createRobotLayerObject(FrontEnd* frontEnd) override;
    boost::shared_ptr<IMarkerLayerObject> createMarkerMapObject(FrontEnd* frontEnd, uint32_t argb, int shape,
                                                                float size) override;
    boost::shared_ptr<IRectangleAreaMapLayerObject> createRectangleAreaMapObject(
        FrontEnd* frontEnd, const RectangleAreaStyle& style) override;
    boost::shared_ptr<IArrowLayerObject> createArrowObject(FrontEnd* frontEnd) override;
    boost::shared_ptr<ILayer2dImage> createLayer2dImage(const std::wstring& path) override;
    boost::shared_ptr<ILayer2dFont> createLayer2dFont(const std::wstring& family, double pointSize) override;

    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void updateLayers(IRobotData* data, FrontEnd* frontEnd) override;
    std::vector<Object3DPtr> collectObjects(FrontEnd* frontEnd) override;
    void detachRobot(FrontEnd* frontEnd) override;
    boost::shared_ptr<ILayerObject> createLayerObject(FrontEnd* frontEnd, Object3DPtr object) override;
    void paintLayerOverlays(IRobotData* data, ILayer2dPainter* painter) override;

protected:
    LayerManagerService();
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    class Pass;

    void dropAt(size_t index);

    std::vector<LayerPtr> layers_;
    // Beside each listed layer: true once attached.
    std::vector<char> attached_;
    // What the last collect pass returned, to reserve the next one.
    size_t lastCollected_ = 0;
    // Passes running (they may nest), and the layers removed meanwhile.
    int passes_ = 0;
    std::vector<LayerPtr> retired_;
};

} // namespace vemo::kairon::pilot_deck
