// The move tools' drags of the selection on the edited map: while an area
// drag runs, the area editor shows the moved copies; the release moves the
// selected walls, tracks or areas whole, or only the end the drag began on,
// and refuses a move off the map, or a track's near an obstacle, with a
// warning and nothing changed. Owned by the tool manager; GUI thread.
#pragma once

#include "core/line.h"
#include "views/map_editor_tool.h"

#include <QPoint>
#include <QPointF>

namespace vemo::kairon::pilot_deck {

class IMapEditorToolHost;
class MapEditorCanvasMap;
class MapEditorSelection;
struct MapEditorDrag;

class MapEditorMover {
public:
    MapEditorMover(IMapEditorToolHost& host, const MapEditorCanvasMap& map, MapEditorDrag& drag,
                   MapEditorSelection& selection);

    // Only for the area move tool; the area editor of the usage shows the copies.
    void previewAreaMove(MapEditorTool index, int usage);
    // Ends the drag at the position; a move made reloads and repaints the canvas.
    void commitMove(MapEditorTool index, int kind, const QPoint& position);

private:
    // False, with the copies back on the selection, when one would leave the map.
    bool moveAreas(int usage);
    // False, and nothing changed, when a moved line is refused.
    bool moveLines(bool track, const QPointF& from, const QPointF& delta);
    // Both ends on the map and, for a track, clear of obstacles; warns otherwise.
    bool acceptMovedLine(const core::Line& line, bool track) const;

    IMapEditorToolHost& host_;
    const MapEditorCanvasMap& map_;
    MapEditorDrag& drag_;
    MapEditorSelection& selection_;
};

} // namespace vemo::kairon::pilot_deck
