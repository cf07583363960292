/*
 * Builds the canvas's pens, brushes, font and icon for one scale. Widths that stand for a size on
 * the map pass through widePen, which turns metres into canvas units, so they grow and shrink with
 * the geometry drawn in those units.
 */
#include "views/map_editor_paint_kit.h"

namespace vemo::robot_platforms::kairon::gui {

namespace {

QPen widePen(double scale, double metres, const QColor& colour)
{
    // At a scale of 100, a 0.1 m wall line becomes 10 units wide.
    return QPen(QBrush(colour), scale * metres);
}

// Outlines are half as wide as wall and track lines.
MapEditorPaintKit::AreaStyle areaStyle(double scale, const QColor& pen, const QColor& brush)
{
    return {widePen(scale, 0.05, pen), QBrush(brush)};
}

} // namespace

// The scale is used up here, so another scale needs a new kit. The fourth colour value is opacity:
// area fills at 100 of 255 let the map show through. The order of areaStyles is the area kind and
// must not change.
MapEditorPaintKit::MapEditorPaintKit(double scale)
    : boundaryPen(QColor(190, 190, 190, 255)),
      originPen(QColor(0, 0, 255, 255)),
      originHighlightPen(QColor(255, 0, 0, 200)),
      laserBrush(QColor(255, 0, 0, 255)),
      laserPreviewBrush(QColor(128, 0, 128, 100)),
      wallPen(widePen(scale, 0.1, QColor(245, 86, 86, 255))),
      trackPen(widePen(scale, 0.1, QColor(0, 255, 0, 255))),
      wallPreviewPen(widePen(scale, 0.1, QColor(166, 9, 9, 255))),
      trackPreviewPen(widePen(scale, 0.1, QColor(0, 136, 0, 255))),
      rubberBandPen(QBrush(QColor(240, 240, 240, 100)), 1),
      rubberBandBrush(QColor(38, 38, 38, 100)),
      dockBrush(QColor(255, 0, 0, 160)),
      dockHandleBrush(QColor(255, 0, 0, 160)),
      dockHighlightBrush(QColor(125, 6, 147, 200)),
      dockHandleHighlightBrush(QColor(125, 6, 147, 200)),
      robotBrush(QColor(24, 184, 145, 255)),
      robotHandleBrush(QColor(39, 51, 200, 255)),
      robotHighlightBrush(QColor(125, 6, 147, 200)),
      robotHandleHighlightBrush(QColor(125, 6, 147, 200)),
      pointBrush(QColor(39, 51, 200, 255)),
      labelPen(QColor(0, 0, 0, 255)),
      labelBoxBrush(QColor(255, 127, 39, 192)),
      labelFont("Segoe UI", 8),
      poiIcon(":/NrvnPilotDeck/res/PoiSmall.png"),
      areaStyles{areaStyle(scale, QColor(73, 88, 169, 255), QColor(112, 146, 190, 100)),
                 areaStyle(scale, QColor(128, 64, 64, 255), QColor(128, 64, 64, 100)),
                 areaStyle(scale, QColor(128, 64, 64, 255), QColor(128, 200, 64, 100)),
                 areaStyle(scale, QColor(128, 64, 64, 255), QColor(255, 192, 85, 100))}
{
}

} // namespace vemo::robot_platforms::kairon::gui
