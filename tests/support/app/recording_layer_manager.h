// The real layer manager, noting every rectangle-area and line object it makes
// (with the values it was made with) and every set call on them; the objects
// themselves stay real, so a 3D view still draws them. For the layer tests of
// the plug-ins. GUI thread.
#pragma once

#include "layers/layer_manager_service.h"

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class RecordingLayerManager : public LayerManagerService {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    // One made object and what was last set on it.
    struct Made {
        std::string kind;  // "areas" or "line"
        FrontEnd* frontEnd = nullptr;
        RectangleAreaStyle style;
        uint32_t argb = 0;  // line objects: made with, then as last set
        float width = 0;
        float height = 0;
        int setCalls = 0;  // setAreas, or setLines
        std::vector<RectangleArea> areas;
        std::vector<core::Line> lines;
    };

    static boost::shared_ptr<RecordingLayerManager> create();

    // In the order they were made.
    const std::vector<std::shared_ptr<Made>>& made() const { return made_; }
    // The made objects of one view.
    std::vector<std::shared_ptr<Made>> madeFor(FrontEnd* frontEnd) const;
    void clearCounts();

    boost::shared_ptr<ILineLayerObject> createLine3DObject(FrontEnd* frontEnd, uint32_t argb, float width,
                                                           float height) override;
    boost::shared_ptr<IRectangleAreaMapLayerObject> createRectangleAreaMapObject(
        FrontEnd* frontEnd, const RectangleAreaStyle& style) override;

private:
    RecordingLayerManager() = default;

    std::vector<std::shared_ptr<Made>> made_;
};

} // namespace vemo::kairon::pilot_deck::test
