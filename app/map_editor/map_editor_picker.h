// The select tools' picks on the edited map at the release of a drag: a click
// toggles the first wall or track under it, or every area under it; a rubber
// band adds those lying wholly inside it. Points of interest are picked by the
// band alone, which replaces their selection. Each pick ends the drag at the
// position given. Owned by the tool manager; GUI thread.
#pragma once

#include "views/map_editor_tool.h"

#include <QPoint>

namespace vemo::kairon::pilot_deck {

class IMapEditorToolHost;
class MapEditorCanvasMap;
class MapEditorSelection;
struct MapEditorDrag;

class MapEditorPicker {
public:
    MapEditorPicker(IMapEditorToolHost& host, const MapEditorCanvasMap& map, MapEditorDrag& drag,
                    MapEditorSelection& selection);

    // Walls, or tracks for the track select tool.
    void selectLines(MapEditorTool index, const QPoint& position);
    // The areas of the usage; its area editor shows the selection.
    void selectAreas(int usage, const QPoint& position);
    void selectPois(const QPoint& position);

private:
    IMapEditorToolHost& host_;
    const MapEditorCanvasMap& map_;
    MapEditorDrag& drag_;
    MapEditorSelection& selection_;
};

} // namespace vemo::kairon::pilot_deck
