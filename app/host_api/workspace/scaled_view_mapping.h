// Map metres to the map editor's view units as IMapEditorView promises them:
// every coordinate times the scale, no offset, no flip. The host's map-editor
// view and the test stand-ins of it convert through this one value. Any thread.
#pragma once

#include "core/oriented_rect.h"
#include "core/rectangle.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

namespace vemo::kairon::pilot_deck {

struct ScaledViewMapping {
    // View units per metre.
    double scale = 50.0;

    double length(double metres) const { return scale * metres; }
    QPointF point(double x, double y) const { return {length(x), length(y)}; }
    QRectF rect(const core::RectangleF& rect) const;
    // The four corners, open; empty for an area of zero length.
    QPolygonF area(const core::OrientedRect& area) const;
};

} // namespace vemo::kairon::pilot_deck
