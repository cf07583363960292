#include "map_editor/map_editor_drawing.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "map_editor/map_editor_canvas_map.h"
#include "map_editor/map_editor_drag.h"
#include "map_editor/map_editor_id_counter.h"
#include "map_editor/map_editor_selection.h"
#include "views/nrvn_map_editor_map_view.h"
#include "workspace/i_map_editor_layer_editors.h"

namespace vemo::kairon::pilot_deck {

namespace {

using Tool = MapEditorTool;

core::Line lineOf(const QPointF& a, const QPointF& b)
{
    core::Line line;
    line.startX = static_cast<float>(a.x());
    line.startY = static_cast<float>(a.y());
    line.endX = static_cast<float>(b.x());
    line.endY = static_cast<float>(b.y());
    return line;
}

} // namespace

MapEditorDrawing::MapEditorDrawing(IMapEditorToolHost& host, IMapEditorLayerEditors* service,
                                   const MapEditorCanvasMap& map, MapEditorDrag& drag, MapEditorSelection& selection,
                                   MapEditorIdCounter& ids, int eraserWidth)
    : host_(host), service_(service), map_(map), drag_(drag), selection_(selection), ids_(ids),
      eraserWidth_(eraserWidth)
{
}

void MapEditorDrawing::eraserStep(int value, bool pressed, const QPoint& position)
{
    if (!pressed) {
        lastEraserSample_ = boost::none;
        strokeSamples_.clear();
        return;
    }
    if (lastEraserSample_) {
        const QPoint d = position - *lastEraserSample_;
        if (d.x() * d.x() + d.y() * d.y() < 25) return;
    }
    lastEraserSample_ = position;
    QPointF m;
    if (map_.toMap(position, m)) {
        strokeSamples_.push_back(m);
        const auto& view = host_.mapView();
        const float scale = static_cast<float>(view.zoomFactor()) * static_cast<float>(view.baseScale());
        const float radius = static_cast<float>(eraserWidth_) / (2 * scale);
        host_.paintEraserStroke(strokeSamples_, value, radius);
    }
    if (strokeSamples_.size() >= 2) strokeSamples_.erase(strokeSamples_.begin());
}

bool MapEditorDrawing::addLine(const QPointF& a, const QPointF& b, int kind)
{
    core::Line line = lineOf(a, b);
    if (!map_.contains(line)) return false;
    line.id = static_cast<int32_t>(ids_.next());
    auto& data = host_.editedModel().data();
    (kind == 1 ? data.virtualTracks : data.virtualWalls).push_back(line);
    return true;
}

void MapEditorDrawing::commitStraight(MapEditorTool index, int kind, const QPoint& position)
{
    QPointF a;
    QPointF b;
    if (!map_.endDrag(drag_, position, a, b)) return;
    auto& data = host_.editedModel().data();
    switch (index) {
    case Tool::LineWall:
        data.virtualWallsChanged = true;
        addLine(a, b, 0);
        break;
    case Tool::RectangleWall:
        data.virtualWallsChanged = true;
        addLine(a, QPointF(a.x(), b.y()), 0);
        addLine(a, QPointF(b.x(), a.y()), 0);
        addLine(b, QPointF(a.x(), b.y()), 0);
        addLine(b, QPointF(b.x(), a.y()), 0);
        break;
    case Tool::LineTrack:
        if (map_.isTrackBlocked(lineOf(a, b))) {
            map_.warnTrackBlocked();
            return;
        }
        data.virtualTracksChanged = true;
        addLine(a, b, 1);
        break;
    case Tool::NewArea: {
        features::artifact_provider::RectangleArea area;
        if (service_ && service_->createAreaFromLine(kind, lineOf(a, b), &area)) {
            data.rectangleAreasChanged = true;
            if (data.rectangleAreaMap.isNull()) data.rectangleAreaMap = features::location_provider::RectangleAreaMap(0);
            area.id = ids_.next();
            data.rectangleAreaMap.appendAreas({area});
        }
        break;
    }
    default: return;
    }
    host_.announceArtifactChanged();
}

void MapEditorDrawing::startStroke()
{
    strokeSamples_.clear();
    curveRefused_ = false;
}

void MapEditorDrawing::curveStep(MapEditorTool index, bool pressed, const QPoint& position)
{
    const bool track = index == Tool::CurveTrack;
    if (!pressed) {
        strokeSamples_.clear();
        curveRefused_ = false;
        if (selection_.lines().empty()) return;
        auto& data = host_.editedModel().data();
        (track ? data.virtualTracksChanged : data.virtualWallsChanged) = true;
        for (const auto& segment : selection_.lines())
            addLine(QPointF(segment.startX, segment.startY), QPointF(segment.endX, segment.endY), track ? 1 : 0);
        selection_.lines().clear();
        host_.announceArtifactChanged();
        return;
    }
    QPointF m;
    if (curveRefused_ || !map_.toMap(position, m)) return;
    if (strokeSamples_.empty()) {
        strokeSamples_.push_back(m);
    } else {
        const QPointF d = m - strokeSamples_.front();
        if (d.x() * d.x() + d.y() * d.y() >= 0.01) strokeSamples_.push_back(m);
    }
    if (strokeSamples_.size() == 2) {
        const core::Line segment = lineOf(strokeSamples_[0], strokeSamples_[1]);
        if (track && map_.isTrackBlocked(segment)) {
            // The rest of the stroke is dropped too, so a refusal warns once.
            selection_.lines().clear();
            strokeSamples_.clear();
            curveRefused_ = true;
            map_.warnTrackBlocked();
            return;
        }
        selection_.lines().push_back(segment);
        strokeSamples_.erase(strokeSamples_.begin());
    }
    host_.mapView().update();
}

void MapEditorDrawing::addPoiAt(const QPoint& press)
{
    QPointF m;
    if (map_.toMap(press, m)) {
        core::Pose pose;
        pose.x = static_cast<float>(m.x());
        pose.y = static_cast<float>(m.y());
        core::PoseEntry entry;
        if (service_ && service_->addPoi(poiEditorKey, pose, &entry)) host_.editedModel().addPoi(entry);
    }
    host_.announceArtifactChanged();
}

void MapEditorDrawing::addQueuePoiAt(const QPoint& press)
{
    if (selection_.pois().empty()) return;
    QPointF m;
    if (map_.toMap(press, m)) {
        core::PoseEntry entry;
        entry.metadata["attached_id"] = selection_.pois().front().name;
        core::Pose pose;
        pose.x = static_cast<float>(m.x());
        pose.y = static_cast<float>(m.y());
        if (service_ && service_->addQueuePoi(poiEditorKey, pose, &entry)) host_.editedModel().addPoi(entry);
    }
    host_.announceArtifactChanged();
}

} // namespace vemo::kairon::pilot_deck
