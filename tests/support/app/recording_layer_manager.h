// The layer registry for plug-in tests: keeps the layers in the order they were
// added, and notes every rectangle-area, line, arrow, point and robot object it
// makes (with the values it was made with) and what was last set on them.
// Given a maker (the host's layer manager, in tests that link the
// application), every object is the maker's own, wrapped, so a 3D view still
// draws it; without one a noted object's 3D object is a key to its note that
// nothing dereferences, and the other kinds are not made. Images and fonts are
// the host's overlay kit's. GUI thread.
#pragma once

#include "context/base_service.h"
#include "host_api/layers/i_layer_manager.h"

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class RecordingLayerManager : public context::BaseService<RecordingLayerManager>, public ILayerManager {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    // One made object and what was last set on it.
    struct Made {
        std::string kind;  // "areas", "line", "arrows", "points" or "robot"
        FrontEnd* frontEnd = nullptr;
        bool visible = true;
        core::Pose pose;
        RectangleAreaStyle style;
        // Lines and points: made with, then as last set; arrows: as last set; robots: the body's, as last set.
        uint32_t argb = 0;
        float width = 0;  // points: the dot radius
        float height = 0;
        int setCalls = 0;  // setAreas, setLines, setArrows, setPoints or setLocations
        std::vector<RectangleArea> areas;
        std::vector<core::Line> lines;
        std::vector<MapPoint> points;
        float diameter = 0;  // as the host's robot model draws it
        std::vector<bool> arrowsShown;  // arrows: whether each arrow of the last setArrows is shown
    };

    static boost::shared_ptr<RecordingLayerManager> create(boost::shared_ptr<ILayerManager> maker = nullptr);

    // In the order they were made.
    const std::vector<std::shared_ptr<Made>>& made() const { return made_; }
    // The made objects of one view.
    std::vector<std::shared_ptr<Made>> madeFor(FrontEnd* frontEnd) const;
    // The note whose key that 3D object is; none for a maker's object.
    std::shared_ptr<Made> madeOf(const ILayerObject::Object3DPtr& object) const;
    void clearCounts();

    // Duplicate ids are ignored; lookups give the first match.
    void addLayer(LayerPtr layer) override;
    void removeLayerById(std::string id) override;
    void removeLayer(LayerPtr layer) override;
    void removeAllLayers() override { layers_.clear(); }
    int layerCount() override { return int(layers_.size()); }
    LayerPtr layerByName(std::string name) override;
    LayerPtr layerById(const std::string& id) override;
    const std::vector<LayerPtr>& layers() override { return layers_; }
    boost::shared_ptr<IMapManager> createMapManager() override;

    boost::shared_ptr<ILineLayerObject> createLine3DObject(FrontEnd* frontEnd, uint32_t argb, float width,
                                                           float height) override;
    boost::shared_ptr<IRectangleAreaMapLayerObject> createRectangleAreaMapObject(
        FrontEnd* frontEnd, const RectangleAreaStyle& style) override;
    boost::shared_ptr<IArrowLayerObject> createArrowObject(FrontEnd* frontEnd) override;
    boost::shared_ptr<IPointLayerObject> createPoint3DObject(FrontEnd* frontEnd, uint32_t argb, float radius,
                                                             float height) override;
    boost::shared_ptr<IRobotLayerObject> createRobotLayerObject(FrontEnd* frontEnd) override;
    boost::shared_ptr<ILayer2dImage> createLayer2dImage(const std::wstring& path) override;
    boost::shared_ptr<ILayer2dFont> createLayer2dFont(const std::wstring& family, double pointSize) override;

    // The maker's, or none.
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
    boost::shared_ptr<IMarkerLayerObject> createMarkerMapObject(FrontEnd* frontEnd, uint32_t argb, int shape,
                                                                float size) override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    explicit RecordingLayerManager(boost::shared_ptr<ILayerManager> maker);

    std::shared_ptr<Made> note(const char* kind, FrontEnd* frontEnd);

    const boost::shared_ptr<ILayerManager> maker_;
    std::vector<LayerPtr> layers_;
    std::vector<std::shared_ptr<Made>> made_;
};

} // namespace vemo::kairon::pilot_deck::test
