#include "overlay_painting.h"

#include "workspace/workspace_service.h"

#include <QPainter>

#include <algorithm>

namespace vemo::kairon::pilot_deck::test {

void paintOfficePlan(QPainter& painter)
{
    painter.fillRect(0, 0, 800, 600, QColor(236, 236, 232));
    painter.setPen(QColor(200, 200, 196));
    for (int x = 0; x < 800; x += 50) painter.drawLine(x, 0, x, 600);
    for (int y = 0; y < 600; y += 50) painter.drawLine(0, y, 800, y);
    painter.setPen(QPen(QColor(40, 40, 40), 4));
    painter.drawRect(20, 20, 760, 560);
    painter.drawLine(20, 220, 520, 220);
    painter.drawLine(620, 220, 780, 220);
    painter.drawLine(20, 420, 300, 420);
    painter.drawLine(400, 420, 780, 420);
}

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
        pen.setWidthF(std::max(1.0, pen.widthF() * zoom));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(polyline.path);
    }
}

} // namespace vemo::kairon::pilot_deck::test
