// The host side of the map-editor view: the registry of the plug-ins' layer
// editors in ascending key order, and the calls of the map editor and its canvas
// that reach them. Area and point-of-interest editors are told apart by run-time
// type; a missing editor or one of the other kind makes a call do nothing (false).
// Each call holds the editor while it runs. GUI thread, no lock.
#pragma once

#include "context/base_service.h"
#include "host_api/workspace/i_poi_layer_editor.h"
#include "host_api/workspace/i_rectange_area_layer_editor.h"
#include "host_api/workspace/scaled_view_mapping.h"
#include "workspace/i_map_editor_layer_editors.h"

#include <map>
#include <vector>

namespace vemo::kairon::pilot_deck {

class MapEditorViewService : public context::BaseService<MapEditorViewService>, public IMapEditorLayerEditors {
public:
    static boost::shared_ptr<MapEditorViewService> create();

    void registerLayerEditor(int key, boost::shared_ptr<ILayerEditor> editor) override;
    void unregisterLayerEditor(int key) override;
    QPointF mapPointToView(const core::Vector2f* point) override;
    QPointF mapQPointToView(const QPointF& point) override;
    QRectF mapRectToView(const core::RectangleF* rect) override;
    QPolygonF areaToPolygon(const core::OrientedRect* area) override;
    double scaleLength(double length) override { return mapping_.length(length); }
    double scale() override { return mapping_.scale; }

    void updateLayerEditors(IRobotData* data) override;
    void paintLayerEditors(QPainter* painter) override;
    bool createAreaFromLine(int usage, const core::Line& line, RectangleArea* out) override;
    bool editArea(RectangleArea* area) override;
    void setRectangleAreas(int usage, const std::vector<RectangleArea>& areas) override;
    bool addPoi(int key, const core::Pose& pose, core::PoseEntry* out) override;
    bool addQueuePoi(int key, const core::Pose& pose, core::PoseEntry* out) override;
    bool editPoi(int key, core::PoseEntry* poi) override;
    void clearSelectedAreas() override;
    std::vector<int> areaEditorKeys() const override;

protected:
    MapEditorViewService();
    bool onStart() override;
    bool onStop() override { return true; }

private:
    template <class Editor>
    boost::shared_ptr<Editor> editorOf(int key) const;

    std::map<int, boost::shared_ptr<ILayerEditor>> editors_;
    ScaledViewMapping mapping_;
};

} // namespace vemo::kairon::pilot_deck
