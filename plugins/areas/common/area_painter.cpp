/*
 * Turns areas into view-space polygons, labels and named points, and draws them in a fixed order.
 * update rebuilds what the robot's areas give and setSelectedAreas rebuilds the selection; both go
 * through addPolygons, and neither touches the other's lists. paint then reads the stored geometry
 * without asking the view or the robot data again, so it shows the state of the last calls.
 */
#include "areas/common/area_painter.h"

#include "areas/common/area_geometry.h"
#include "host_api/controller/data_model/i_robot_data.h"

#include <QPainter>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

namespace {

// These values index both styles_ and polygons_, so their order must match the order in which the
// constructor fills styles_.
enum Kind { areaPolygons, frontOrMargin, rearPolygons };

QPen solidPen(const QColor& colour, double width)
{
    return QPen(QBrush(colour, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// styleOf reads view_, so view_ must be declared before styles_ and points_ in the class and must
// not be null. The values are kept by reference and must outlive the painter.
AreaPainterBase::AreaPainterBase(boost::shared_ptr<IMapEditorView> view, const AreaPainterValues& values)
    : view_(std::move(view)),
      values_(values),
      styles_{styleOf(values.areas), styleOf(values.derived), styleOf(values.rear)},
      points_(styleOf(values.points))
{
}

AreaPainterBase::Style AreaPainterBase::styleOf(const AreaPenValues& values) const
{
    // A width of 0.05 at a scale of 20 gives a pen 1 unit wide.
    const double width = values.widthMetres * view_->scale();
    return {solidPen(values.pen, width), solidPen(areaSelectionColour, width), QBrush(values.brush, Qt::SolidPattern)};
}

void AreaPainterBase::addPolygons(const RectangleArea& area, bool selected)
{
    const auto add = [&](int kind, const RectangleArea& shape) {
        auto& list = selected ? polygons_[kind].selected : polygons_[kind].shown;
        list.push_back(view_->areaToPolygon(&shape.rect));
    };
    // Exactly one area polygon is added per area, even when it has no sills or margin; paint
    // relies on this to match labels by index.
    add(areaPolygons, area);
    if (values_.extras == AreaPainterExtras::elevatorSillsAndPoints) {
        const ElevatorSills sills = elevatorSills(area);
        if (sills.front)
            add(frontOrMargin, *sills.front);
        if (sills.rear)
            add(rearPolygons, *sills.rear);
    } else if (values_.extras == AreaPainterExtras::escapeMargins) {
        if (const auto margin = escapeMargin(area))
            add(frontOrMargin, *margin);
    }
}

void AreaPainterBase::update(IRobotData* data)
{
    // Cleared before the null test, so losing the robot data empties the drawing while the
    // selected polygons remain.
    for (auto& polygons : polygons_)
        polygons.shown.clear();
    labels_.clear();
    pointSets_.clear();
    if (!data)
        return;
    const auto toView = [this](const std::vector<NamedPoint>& points) {
        NamedPoints out;
        for (const NamedPoint& point : points)
            out.emplace_back(QString::fromStdString(point.name),
                             view_->mapQPointToView(QPointF(point.point.x(), point.point.y())));
        // Painted in name order, as text sorts: "10th" and "11th" come before "2nd".
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return out;
    };
    std::vector<NamedPoints> rearSets;
    for (const RectangleArea& area : data->getRectangleAreas(int(values_.usage))) {
        addPolygons(area, false);
        if (values_.extras == AreaPainterExtras::restrictedPoints) {
            // One fifth of the way from the start corner to the end corner: x from 0 to 10 gives
            // 2, and from 10 to 0 gives 8, so the label stays inside whichever way the area was
            // drawn.
            const core::Vector2f anchor(area.rect.startX + (area.rect.endX - area.rect.startX) / 5,
                                        area.rect.startY + (area.rect.endY - area.rect.startY) / 5);
            labels_.push_back({QString::number(area.id), view_->mapPointToView(&anchor)});
            pointSets_.push_back(toView(restrictedSchedulingPoints(area)));
        } else if (values_.extras == AreaPainterExtras::elevatorSillsAndPoints) {
            if (const auto points = elevatorSchedulingPoints(area)) {
                pointSets_.push_back(toView(points->front));
                rearSets.push_back(toView(points->rear));
            }
        }
    }
    // All front sets, then all rear sets.
    pointSets_.insert(pointSets_.end(), rearSets.begin(), rearSets.end());
}

void AreaPainterBase::setSelectedAreas(const std::vector<RectangleArea>& areas)
{
    // Each call replaces the whole selection; an empty list clears it.
    for (auto& polygons : polygons_)
        polygons.selected.clear();
    for (const RectangleArea& area : areas)
        addPolygons(area, true);
}

void AreaPainterBase::paintText(QPainter& painter, const QPointF& at, const QString& text) const
{
    // The canvas's y axis points up: flip so the text stands upright.
    painter.save();
    painter.scale(1, -1);
    // The y is negated to cancel the flip: text for (10, 30) is drawn at (12, -32), which lands at
    // (12, 32), two units right of and above the point.
    painter.drawText(QPointF(at.x() + 2, -at.y() - 2), text);
    painter.restore();
}

void AreaPainterBase::paint(QPainter* painter)
{
    if (!painter)
        return;
    // Pen and brush are put back at the end, so the caller's painter leaves with the ones it came
    // with.
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const auto draw = [painter](const std::vector<QPolygonF>& polygons, const QPen& with, const QBrush& fill) {
        painter->setBrush(fill);
        for (const QPolygonF& polygon : polygons) {
            painter->setPen(with);
            painter->drawPolygon(polygon, Qt::OddEvenFill);
        }
    };
    const auto& areas = polygons_[areaPolygons].shown;
    painter->setBrush(styles_[areaPolygons].brush);
    for (size_t i = 0; i < areas.size(); ++i) {
        painter->setPen(styles_[areaPolygons].pen);
        painter->drawPolygon(areas[i], Qt::OddEvenFill);
        // Only restricted areas fill labels_; for other kinds it is empty and the test skips the
        // text. The label takes the colour of the area's pen, which is still set.
        if (i < labels_.size())
            paintText(*painter, labels_[i].at, labels_[i].text);
    }
    for (int kind : {frontOrMargin, rearPolygons})
        draw(polygons_[kind].shown, styles_[kind].pen, styles_[kind].brush);
    // Drawn after all the plain shapes, so no neighbouring area covers a selection outline.
    for (int kind : {areaPolygons, frontOrMargin, rearPolygons})
        draw(polygons_[kind].selected, styles_[kind].selectionPen, styles_[kind].brush);

    // Points come last and lie on top of everything else; their names are written in the same pen.
    painter->setPen(points_.pen);
    painter->setBrush(points_.brush);
    for (const NamedPoints& points : pointSets_) {
        for (const auto& [name, at] : points) {
            painter->drawEllipse(at, 3, 3);
            paintText(*painter, at, name);
        }
    }
    painter->setPen(pen);
    painter->setBrush(brush);
}

} // namespace vemo::kairon::pilot_deck
