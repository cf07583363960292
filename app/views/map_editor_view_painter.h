// Draws the map editor canvas, bottom to top: the grid image and its bounds,
// the points, the origin, the selected points of interest, the laser scan,
// walls, tracks and areas, the home docks, the robot with its label and the
// tools' drag overlay; the elevator marks go over everything. Hover and tool
// states change the colours. The view owns it and calls it from its paint
// event with the painter on the view's transform. GUI thread.
#pragma once

#include "core/pose_entry.h"
#include "views/map_editor_canvas_shapes.h"
#include "views/map_editor_paint_kit.h"
#include "views/map_editor_tool.h"

#include <QRect>
#include <QTransform>

#include <vector>

class QBrush;
class QPainter;
class QPen;
class QPointF;
class QString;

namespace vemo::kairon::pilot_deck {
class IMapEditorCanvasTools;
class IRobotData;
} // namespace vemo::kairon::pilot_deck

namespace vemo::robot_platforms::kairon::gui {

// The view's state that one paint draws.
struct MapEditorPaintState {
    ::vemo::kairon::pilot_deck::IRobotData* data = nullptr;
    // Null: no tool states.
    ::vemo::kairon::pilot_deck::IMapEditorCanvasTools* tools = nullptr;
    ::vemo::kairon::pilot_deck::MapEditorHit hover = ::vemo::kairon::pilot_deck::MapEditorHit::None;
    std::vector<core::PoseEntry> homeDocks;
    // The dock that the dock hovers and edits are about; null: none.
    const core::PoseEntry* selectedHomeDock = nullptr;
    // Canvas to widget pixels, and back.
    QTransform transform;
    QTransform inverseTransform;
    QRect widget;
};

class MapEditorViewPainter {
public:
    // shapes: the view's, which outlive this object.
    MapEditorViewPainter(double baseScale, const MapEditorCanvasShapes& shapes);

    // Everything below the layer editors; state.data must be set.
    void paintContent(QPainter& painter, const MapEditorPaintState& state) const;
    void paintElevatorMarks(QPainter& painter) const;

private:
    void paintGrid(QPainter& painter, const MapEditorPaintState& state) const;
    void paintPoints(QPainter& painter, const MapEditorPaintState& state) const;
    void paintOrigin(QPainter& painter, const MapEditorPaintState& state) const;
    void paintSelectedPois(QPainter& painter, const MapEditorPaintState& state) const;
    void paintLaser(QPainter& painter, const MapEditorPaintState& state) const;
    void paintWallsAndAreas(QPainter& painter) const;
    void paintHomeDocks(QPainter& painter, const MapEditorPaintState& state) const;
    void paintRobot(QPainter& painter, const MapEditorPaintState& state) const;
    void paintToolOverlay(QPainter& painter, const MapEditorPaintState& state) const;
    // Upright text at the canvas point's place in widget pixels.
    void paintLabel(QPainter& painter, const MapEditorPaintState& state, const QPointF& canvasPoint,
                    const QString& text, const QPen& pen, bool centred, const QBrush* box) const;

    double baseScale_;
    double inverseBaseScale_;
    const MapEditorCanvasShapes& shapes_;
    MapEditorPaintKit kit_;
};

} // namespace vemo::robot_platforms::kairon::gui
