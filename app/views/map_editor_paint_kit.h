// The map editor canvas's drawing resources, made once per view, and the fixed
// sizes in metres its hit test and painting share. Widths given in metres are
// converted with the canvas scale. GUI thread.
#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>

#include <array>

namespace vemo::robot_platforms::kairon::gui {

namespace map_editor_size {
constexpr double markerRadius = 0.25;
constexpr double dockHalfWidth = 0.46;
constexpr double dockHalfDepth = 0.1;
constexpr double dockHandleRadius = 0.15;
constexpr double robotRadius = 0.32;
constexpr double robotHandleRadius = 0.15;
constexpr double robotHandleOffset = 0.5;
constexpr double laserHalfSize = 0.04;
constexpr double poiIconSize = 0.2;
} // namespace map_editor_size

struct MapEditorPaintKit {
    explicit MapEditorPaintKit(double scale);

    struct AreaStyle {
        QPen pen;
        QBrush brush;
    };

    QPen boundaryPen;
    QPen originPen;
    QPen originHighlightPen;
    QBrush laserBrush;
    QBrush laserPreviewBrush;
    QPen wallPen;
    QPen trackPen;
    QPen wallPreviewPen;
    QPen trackPreviewPen;
    QPen rubberBandPen;
    QBrush rubberBandBrush;
    QBrush dockBrush;
    QBrush dockHandleBrush;
    QBrush dockHighlightBrush;
    QBrush dockHandleHighlightBrush;
    QBrush robotBrush;
    QBrush robotHandleBrush;
    QBrush robotHighlightBrush;
    QBrush robotHandleHighlightBrush;
    QBrush pointBrush;
    QPen labelPen;
    QBrush labelBoxBrush;
    QFont labelFont;
    QImage poiIcon;
    // By area kind 0 … 3; other kinds keep what the painter holds.
    std::array<AreaStyle, 4> areaStyles;
};

} // namespace vemo::robot_platforms::kairon::gui
