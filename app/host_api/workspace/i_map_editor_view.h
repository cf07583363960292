// The map editor's meeting point with the plug-ins as they find it in the
// application context: they register layer editors under artifact usage codes
// (8 the points of interest, an area kind's usage for its editor) and convert
// map metres to the canvas's view units (metres × scale, no offset, no flip).
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "core/oriented_rect.h"
#include "core/rectangle.h"
#include "core/vector2f.h"
#include "host_api/workspace/i_layer_editor.h"

#include <boost/shared_ptr.hpp>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

namespace vemo::kairon::pilot_deck {

class IMapEditorView {
public:
    virtual ~IMapEditorView();

    // Replaces any editor under the key; the editor must not be null.
    virtual void registerLayerEditor(int key, boost::shared_ptr<ILayerEditor> editor) = 0;
    virtual void unregisterLayerEditor(int key) = 0;
    virtual QPointF mapPointToView(const core::Vector2f* point) = 0;
    virtual QPointF mapQPointToView(const QPointF& point) = 0;
    virtual QRectF mapRectToView(const core::RectangleF* rect) = 0;
    // The four corners, open; empty for an area of zero length.
    virtual QPolygonF areaToPolygon(const core::OrientedRect* area) = 0;
    // The conversions above scale every coordinate through this.
    virtual double scaleLength(double length) = 0;
    // View units per metre.
    virtual double scale() = 0;
};

} // namespace vemo::kairon::pilot_deck
