// How the 3D view's overlay draws the workspace's rubber bands and lines:
// a rectangle is outlined, then filled one pixel larger at the bottom right;
// a path's pen width follows the view's zoom but never drops below 1 pixel
// (0.05 at scale 10 draws 1.0 wide, at scale 40 2.0). GUI thread.
#pragma once

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

namespace vemo::robot_platforms::kairon::gui {

void paintOverlayRect(QPainter& painter, const QPen& pen, const QBrush& brush, const QRectF& rect);
void paintOverlayPath(QPainter& painter, QPen pen, const QPainterPath& path, float viewScale);

} // namespace vemo::robot_platforms::kairon::gui
