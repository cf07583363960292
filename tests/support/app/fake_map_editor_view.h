// The map editor's meeting point as plug-ins find it, without the map editor:
// it keeps the layer editors registered under each key and converts map
// metres at 50 view units per metre (no offset, no flip); rectangles and areas
// convert to nothing. GUI thread.
#pragma once

#include "context/base_service.h"
#include "host_api/workspace/i_map_editor_view.h"

#include <map>

namespace vemo::kairon::pilot_deck::test {

class FakeMapEditorView : public context::BaseService<FakeMapEditorView>, public IMapEditorView {
public:
    static constexpr double unitsPerMetre = 50;

    FakeMapEditorView() { addProvide(typeid(IMapEditorView)); }

    void registerLayerEditor(int key, boost::shared_ptr<ILayerEditor> editor) override { editors_[key] = editor; }
    void unregisterLayerEditor(int key) override { editors_.erase(key); }
    QPointF mapPointToView(const core::Vector2f* point) override
    {
        return QPointF(point->x(), point->y()) * unitsPerMetre;
    }
    QPointF mapQPointToView(const QPointF& point) override { return point * unitsPerMetre; }
    QRectF mapRectToView(const core::RectangleF*) override { return {}; }
    QPolygonF areaToPolygon(const core::OrientedRect*) override { return {}; }
    double scaleLength(double length) override { return length * unitsPerMetre; }
    double scale() override { return unitsPerMetre; }

    // The editor under the key; null when none.
    boost::shared_ptr<ILayerEditor> editor(int key) const
    {
        const auto found = editors_.find(key);
        return found == editors_.end() ? nullptr : found->second;
    }

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    std::map<int, boost::shared_ptr<ILayerEditor>> editors_;
};

} // namespace vemo::kairon::pilot_deck::test
