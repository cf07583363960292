/*
 * Turns the stored overlay records into pens, brushes and paths, building a fresh list on each
 * call that keeps the order of the stored shapes.
 */
#include "workspace/overlay_shapes.h"

namespace vemo::kairon::pilot_deck {

std::vector<PaintedRect> OverlayShapes::rectsForPainting() const
{
    std::vector<PaintedRect> painted;
    painted.reserve(rects_.size());
    for (const OverlayRect& rect : rects_) {
        QPen pen(QColor::fromRgba(rect.penColor));
        pen.setWidthF(rect.penWidth);
        // y is the bottom edge: with y 50 and height 20 the rectangle runs from 30 to 50.
        painted.push_back({pen, QBrush(QColor::fromRgba(rect.brushColor), Qt::SolidPattern),
                           QRectF(rect.x, rect.y - rect.height, rect.width, rect.height)});
    }
    return painted;
}

std::vector<PaintedPolyline> OverlayShapes::polylinesForPainting() const
{
    std::vector<PaintedPolyline> painted;
    painted.reserve(polylines_.size());
    for (const OverlayPolyline& polyline : polylines_) {
        QPen pen(QColor::fromRgba(polyline.color));
        pen.setWidth(static_cast<int>(polyline.width));
        QPainterPath path;
        // An empty list has no front() to read; a single point gives a path with a start but no
        // line.
        if (!polyline.points.empty()) {
            path.moveTo(polyline.points.front());
            for (auto point = polyline.points.begin() + 1; point != polyline.points.end(); ++point) path.lineTo(*point);
        }
        painted.push_back({pen, path});
    }
    return painted;
}

} // namespace vemo::kairon::pilot_deck
