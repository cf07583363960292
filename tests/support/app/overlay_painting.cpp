/*
 * Paints the workspace's rectangles first, so the polylines lie on top of them.
 */
#include "overlay_painting.h"

#include "workspace/workspace_service.h"

#include <QPainter>

#include <algorithm>

namespace vemo::kairon::pilot_deck::test {

void paintOverlay(QPainter& painter, const WorkspaceService& workspace, float zoom)
{
    for (const PaintedRect& rect : workspace.overlayRectsForPainting()) {
        painter.setPen(rect.pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.rect);
        painter.fillRect(rect.rect.adjusted(0, 0, 1, 1), rect.brush);
    }
    for (const PaintedPolyline& polyline : workspace.overlayPolylinesForPainting()) {
        QPen pen = polyline.pen;
        // A 3-pixel pen becomes 1.5 at zoom 0.5, and a 1-pixel pen stays 1.
        pen.setWidthF(std::max(1.0, pen.widthF() * zoom));
        painter.setPen(pen);
        // drawPath also fills with the current brush, so it is cleared to stroke the line alone.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(polyline.path);
    }
}

} // namespace vemo::kairon::pilot_deck::test
