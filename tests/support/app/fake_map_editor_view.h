// The map editor's meeting point as plug-ins find it, without the map editor:
// it keeps the layer editors registered under each key and converts map metres
// through the host's view mapping, at 50 view units per metre (no offset, no
// flip). No editor is called. GUI thread.
#pragma once

#include "context/base_service.h"
#include "host_api/workspace/i_map_editor_view.h"
#include "host_api/workspace/scaled_view_mapping.h"

#include <map>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class FakeMapEditorView : public context::BaseService<FakeMapEditorView>, public IMapEditorView {
public:
    FakeMapEditorView() { addProvide(typeid(IMapEditorView)); }

    void registerLayerEditor(int key, boost::shared_ptr<ILayerEditor> editor) override;
    void unregisterLayerEditor(int key) override { editors_.erase(key); }
    QPointF mapPointToView(const core::Vector2f* point) override { return mapping_.point(point->x(), point->y()); }
    QPointF mapQPointToView(const QPointF& point) override { return mapping_.point(point.x(), point.y()); }
    QRectF mapRectToView(const core::RectangleF* rect) override { return mapping_.rect(*rect); }
    QPolygonF areaToPolygon(const core::OrientedRect* area) override { return mapping_.area(*area); }
    double scaleLength(double length) override { return mapping_.length(length); }
    double scale() override { return mapping_.scale; }

    // The editor under the key; null when none.
    boost::shared_ptr<ILayerEditor> editor(int key) const;
    // The keys of the area editors, ascending.
    std::vector<int> areaEditorKeys() const;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    std::map<int, boost::shared_ptr<ILayerEditor>> editors_;
    ScaledViewMapping mapping_;
};

} // namespace vemo::kairon::pilot_deck::test
