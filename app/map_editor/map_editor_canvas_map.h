// The edited map as the map editor's tools reach it over the canvas: widget
// points as map points, the explore grid's bounds that new and moved walls,
// tracks and areas keep to, the obstacle test of a track at the robot's size,
// and the warning box over the canvas. Owned by the tool manager; GUI thread.
#pragma once

#include "core/line.h"
#include "map_editor/map_editor_drag.h"

#include <QPoint>
#include <QPointF>
#include <QString>

namespace vemo::kairon::pilot_deck {

class IMapEditorToolHost;

class MapEditorCanvasMap {
public:
    explicit MapEditorCanvasMap(IMapEditorToolHost& host);

    // The map point under a widget point; false off the map view.
    bool toMap(const QPoint& position, QPointF& out) const;
    // Both ends of the drag; false unless both convert.
    bool toMap(const MapEditorDrag& drag, QPointF& from, QPointF& to) const;
    // The drag's ends in map metres, then the drag ended at position; false,
    // with the drag ended all the same, when an end lies off the map.
    bool endDrag(MapEditorDrag& drag, const QPoint& position, QPointF& from, QPointF& to) const;
    // Inside the explore grid's buffer, half-open.
    bool contains(float x, float y) const;
    // Both ends inside.
    bool contains(const core::Line& line) const;
    bool isTrackBlocked(const core::Line& line) const;
    // A modal warning with the title "Warning" and the one button OK; text is translated.
    void warn(const QString& text) const;
    // The warning for a track that crosses or nears an obstacle.
    void warnTrackBlocked() const;

private:
    IMapEditorToolHost& host_;
};

} // namespace vemo::kairon::pilot_deck
