// The drawing tools' work on the edited map: the eraser's strokes over the
// grid, straight and rectangle walls, tracks and areas from a drag, free-hand
// walls and tracks as chains of short lines (collected in the line selection
// while drawn), and new points of interest at a press. Every operation takes
// the mouse position the tool manager recorded. Owned by the tool manager;
// GUI thread.
#pragma once

#include "core/line.h"
#include "views/map_editor_tool.h"

#include <boost/optional.hpp>
#include <QPoint>
#include <QPointF>

#include <vector>

namespace vemo::kairon::pilot_deck {

class IMapEditorToolHost;
class IMapEditorLayerEditors;
class MapEditorCanvasMap;
class MapEditorIdCounter;
class MapEditorSelection;
struct MapEditorDrag;

class MapEditorDrawing {
public:
    // service may be null: no area or point of interest is then added.
    // eraserWidth: the eraser cursor's width in pixels, the brush's diameter on screen.
    MapEditorDrawing(IMapEditorToolHost& host, IMapEditorLayerEditors* service, const MapEditorCanvasMap& map,
                     MapEditorDrag& drag, MapEditorSelection& selection, MapEditorIdCounter& ids, int eraserWidth);

    // One eraser sample at the position; a release ends the stroke.
    void eraserStep(int value, bool pressed, const QPoint& position);
    // Empties the samples of the eraser or curve stroke that a press begins.
    void startStroke();
    // The drag's line, rectangle or area; the drag ends at the position.
    void commitStraight(MapEditorTool index, int kind, const QPoint& position);
    // A press or move samples the curve at the position; the release adds its lines.
    void curveStep(MapEditorTool index, bool pressed, const QPoint& position);
    // Kind 0 walls, 1 tracks; false, and nothing added, unless both ends lie on the map.
    bool addLine(const QPointF& a, const QPointF& b, int kind);
    void addPoiAt(const QPoint& press);
    // Attached to the first selected point; nothing at all without one.
    void addQueuePoiAt(const QPoint& press);

    const std::vector<QPointF>& strokeSamples() const { return strokeSamples_; }

private:
    IMapEditorToolHost& host_;
    IMapEditorLayerEditors* const service_;
    const MapEditorCanvasMap& map_;
    MapEditorDrag& drag_;
    MapEditorSelection& selection_;
    MapEditorIdCounter& ids_;
    const int eraserWidth_;
    boost::optional<QPoint> lastEraserSample_;
    // No more than two stay between events.
    std::vector<QPointF> strokeSamples_;
    // A blocked curve track ignores the rest of its stroke.
    bool curveRefused_ = false;
};

} // namespace vemo::kairon::pilot_deck
