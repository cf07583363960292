/*
 * Draws with a painter the caller owns and leaves the pen and brush it sets in place for the next
 * draw.
 */
#include "views/overlay_shape_painting.h"

#include <algorithm>

namespace vemo::robot_platforms::kairon::gui {

void paintOverlayRect(QPainter& painter, const QPen& pen, const QBrush& brush, const QRectF& rect)
{
    painter.setPen(pen);
    painter.drawRect(rect);
    painter.setBrush(brush);
    QRectF grown = rect;
    // A 20 by 10 rectangle is filled as 21 by 11.
    grown.setBottomRight(rect.bottomRight() + QPointF(1, 1));
    painter.fillRect(grown, brush);
}

void paintOverlayPath(QPainter& painter, QPen pen, const QPainterPath& path, float viewScale)
{
    pen.setWidthF(std::max(1.0, pen.widthF() * viewScale));
    painter.setPen(pen);
    painter.drawPath(path);
}

} // namespace vemo::robot_platforms::kairon::gui
