/*
 * Paints the selected areas through the editor view and answers the edit dialogs by running the
 * test's function on the caller's object.
 */
#include "support/app/fake_layer_editors.h"

#include "host_api/controller/data_model/elevator_scheduling_points.h"

#include <QPainter>

namespace vemo::kairon::pilot_deck::test {

void FakeAreaEditor::paint(QPainter* painter)
{
    // Counted before the view check, so a paint without a view counts although it draws nothing.
    ++paints;
    if (view == nullptr) return;
    for (const auto& area : selected) {
        // Set anew for each area, since drawing the points below changes both pen and brush.
        painter->setPen(QPen(QColor(230, 160, 20), view->scaleLength(0.06)));
        painter->setBrush(QColor(230, 160, 20, 70));
        painter->drawPolygon(view->areaToPolygon(&area.rect));
        for (const char* key : {"elevator_extra_front_scheduling_points", "elevator_extra_rear_scheduling_points"}) {
            std::vector<core::Location> points;
            if (!readLocationsFromMetadata(area.metadata, key, points)) continue;
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(20, 120, 230));
            for (const auto& point : points)
                painter->drawEllipse(view->mapQPointToView(QPointF(point.x, point.y)), view->scaleLength(0.2),
                                     view->scaleLength(0.2));
        }
    }
}

bool FakeAreaEditor::editArea(RectangleArea* area)
{
    // Cancelled dialogs count as edits too.
    ++edits;
    if (!edit) return false;
    edit(*area);
    return true;
}

bool FakePoiEditor::editPoi(core::PoseEntry* poi)
{
    ++edits;
    if (!edit) return false;
    edit(*poi);
    return true;
}

} // namespace vemo::kairon::pilot_deck::test
