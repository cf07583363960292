// The shapes that workmodes draw over the map view, in the order added, and
// the pens, brushes and paths the view's overlay layer paints them with. GUI
// thread, no lock.
#pragma once

#include "host_api/workspace/overlay_polyline.h"
#include "host_api/workspace/overlay_rect.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include <vector>

namespace vemo::kairon::pilot_deck {

struct PaintedRect {
    QPen pen;
    QBrush brush;
    // Top-left (x, y − height); the painter outlines it, then fills it one
    // pixel larger at the bottom right.
    QRectF rect;
};

struct PaintedPolyline {
    // The whole part of the width; the painter scales it by the zoom, at least 1.
    QPen pen;
    QPainterPath path;
};

class OverlayShapes {
public:
    void addRect(const OverlayRect& rect) { rects_.push_back(rect); }
    void clearRects() { rects_.clear(); }
    void addPolyline(const OverlayPolyline& polyline) { polylines_.push_back(polyline); }
    void clearPolylines() { polylines_.clear(); }

    std::vector<PaintedRect> rectsForPainting() const;
    // A polyline without points gives an empty path.
    std::vector<PaintedPolyline> polylinesForPainting() const;

private:
    std::vector<OverlayRect> rects_;
    std::vector<OverlayPolyline> polylines_;
};

} // namespace vemo::kairon::pilot_deck
