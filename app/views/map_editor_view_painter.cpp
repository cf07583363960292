/*
 * Paints the map editor in layers, each drawn over the one before. Data and tools give positions
 * in metres, which are multiplied by the base scale into canvas units; the painter is expected to
 * carry the canvas transform already. Only labels are drawn in widget pixels, and the drag, which
 * arrives in widget pixels, is mapped back through the inverse transform. Most steps set their own
 * pen and brush and leave them set, so a new step must choose both and not count on what it finds.
 */
#include "views/map_editor_view_painter.h"

#include "core/pi.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/controller/grid_map/map_manager.h"
#include "views/i_map_editor_canvas_tools.h"
#include "views/map_editor_geometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vemo::robot_platforms::kairon::gui {

using ::vemo::kairon::pilot_deck::LineEnd;
using ::vemo::kairon::pilot_deck::MapEditorTool;
using Hit = ::vemo::kairon::pilot_deck::MapEditorHit;
namespace size = map_editor_size;

namespace {

using vemo::core::pi;
constexpr double robotWing = 2.2689280;

// Takes and gives metres; callers multiply the result by the scale.
QPointF along(const QPointF& from, double angle, double length)
{
    return from + QPointF(std::cos(angle), std::sin(angle)) * length;
}

QPointF canvasOf(double x, double y, double scale)
{
    return QPointF(x * scale, y * scale);
}

void drawLineOrPoint(QPainter& painter, const QLineF& line)
{
    // A wall or track whose ends coincide still leaves a mark as wide as the pen.
    if (line.p1() == line.p2())
        painter.drawPoint(line.p1());
    else
        painter.drawLine(line);
}

// In one call when no line is a point, as nearly always.
void drawLinesOrPoints(QPainter& painter, const QVector<QLineF>& lines)
{
    const bool anyPoint =
        std::any_of(lines.begin(), lines.end(), [](const QLineF& line) { return line.p1() == line.p2(); });
    if (!anyPoint) return painter.drawLines(lines);
    for (const auto& line : lines) drawLineOrPoint(painter, line);
}

// The robot's dart: nose, two wings at 130° and a notch a fifth of the radius behind.
QPolygonF robotShape(const core::Pose& pose, double scale)
{
    const QPointF at(pose.x, pose.y);
    // At yaw 0 and scale 1 the corners are the nose (0.32, 0), a wing (-0.206, 0.245), the notch
    // (-0.064, 0) and the other wing (-0.206, -0.245). This order makes the outline concave at the
    // back without crossing itself.
    QPolygonF shape;
    shape << along(at, pose.yaw, size::robotRadius) * scale
          << along(at, pose.yaw + robotWing, size::robotRadius) * scale
          << along(at, pose.yaw + pi, size::robotRadius / 5) * scale
          << along(at, pose.yaw - robotWing, size::robotRadius) * scale;
    return shape;
}

bool inEditOf(MapEditorTool tool, MapEditorTool a, MapEditorTool b)
{
    return tool == a || tool == b;
}

} // namespace

// The scale must not be zero, as its inverse is kept for turning canvas points back into metres.
// The kit gets the same scale, so pen widths match the geometry.
MapEditorViewPainter::MapEditorViewPainter(double baseScale, const MapEditorCanvasShapes& shapes)
    : baseScale_(baseScale), inverseBaseScale_(1.0 / baseScale), shapes_(shapes), kit_(baseScale)
{
}

// The order is the stacking order: the grid image would cover whatever came before it, and the
// tool's preview comes last to stay visible over walls, docks and robot.
void MapEditorViewPainter::paintContent(QPainter& painter, const MapEditorPaintState& state) const
{
    paintGrid(painter, state);
    paintPoints(painter, state);
    paintOrigin(painter, state);
    paintSelectedPois(painter, state);
    paintLaser(painter, state);
    paintWallsAndAreas(painter);
    paintHomeDocks(painter, state);
    paintRobot(painter, state);
    paintToolOverlay(painter, state);
}

// paintContent does not include these marks; a caller that wants them calls this too, afterwards
// if they are to lie on top. They share the robot's dart and brush.
void MapEditorViewPainter::paintElevatorMarks(QPainter& painter) const
{
    for (const auto& mark : shapes_.elevatorMarks) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kit_.robotBrush);
        painter.drawPolygon(robotShape(mark, baseScale_));
    }
}

void MapEditorViewPainter::paintGrid(QPainter& painter, const MapEditorPaintState& state) const
{
    const data::MapManager* grid = &state.data->exploreGrid();
    // Before an image has been built only the boundary is drawn. The image is stretched over the
    // buffer area, whereas the boundary encloses the whole area, so the two rectangles may differ.
    if (shapes_.mapImage) {
        const auto area = grid->getBufferArea();
        painter.drawImage(
            QRectF(area.x * baseScale_, area.y * baseScale_, area.width * baseScale_, area.height * baseScale_),
            *shapes_.mapImage);
    }
    const auto whole = grid->getWholeArea();
    painter.setPen(kit_.boundaryPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRectF(whole.x * baseScale_, whole.y * baseScale_, whole.width * baseScale_, whole.height * baseScale_));
}

void MapEditorViewPainter::paintPoints(QPainter& painter, const MapEditorPaintState& state) const
{
    const auto& points = state.data->getUwbMap();
    if (points.isNull()) return;
    const double radius = size::markerRadius * baseScale_;
    for (size_t i = 0; i < points.getPointCount(); ++i) {
        const auto& point = points.pointAt(i);
        const QPointF at = canvasOf(point.location.x, point.location.y, baseScale_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kit_.pointBrush);
        painter.drawEllipse(at, radius, radius);
        // The number starts a quarter of the marker's radius from its centre, so that it sits
        // inside the disc; it is white against the disc's blue.
        paintLabel(painter, state, at - QPointF(radius / 4, radius / 4), QString::asprintf("%d", point.id),
                   QPen(QColor(255, 255, 255, 255)), false, nullptr);
    }
}

void MapEditorViewPainter::paintOrigin(QPainter& painter, const MapEditorPaintState& state) const
{
    const double r = size::markerRadius * baseScale_;
    // The cross reaches two radii from the centre, so half of each arm shows outside the circle.
    const auto marker = [&](const QPointF& at, const QPen& pen) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, r, r);
        painter.drawLine(at - QPointF(2 * r, 0), at + QPointF(2 * r, 0));
        painter.drawLine(at - QPointF(0, 2 * r), at + QPointF(0, 2 * r));
    };
    marker(QPointF(0, 0), kit_.originPen);
    // While the origin is being set, the highlight follows the shifted origin and the plain marker
    // stays at (0, 0) for comparison. Hover counts only when that tool is not current.
    if (state.tools != nullptr && state.tools->currentTool() == MapEditorTool::SetMapOriginPoint)
        marker(state.tools->mapOriginShift() * baseScale_, kit_.originHighlightPen);
    else if (state.hover == Hit::MapOrigin)
        marker(QPointF(0, 0), kit_.originHighlightPen);
}

void MapEditorViewPainter::paintSelectedPois(QPainter& painter, const MapEditorPaintState& state) const
{
    if (state.tools == nullptr) return;
    const double side = size::poiIconSize * baseScale_;
    for (const auto& poi : state.tools->selectedPois()) {
        // The icon is centred on the point of interest, and its side is a map length, so it zooms
        // with the map.
        const QPointF at = canvasOf(poi.pose.x, poi.pose.y, baseScale_);
        painter.drawImage(QRectF(at.x() - side / 2, at.y() - side / 2, side, side), kit_.poiIcon);
    }
}

void MapEditorViewPainter::paintLaser(QPainter& painter, const MapEditorPaintState& state) const
{
    // Points off the canvas are left out: zoomed in, most of the scan is.
    const double half = size::laserHalfSize * baseScale_;
    // The widget's rectangle is brought into canvas units and widened by half a square, so a point
    // whose centre is just outside still shows its edge. On a turned view mapRect gives the
    // bounding rectangle, which may let through a few hidden points but drops no visible one.
    const QRectF visible = state.inverseTransform.mapRect(QRectF(state.widget)).adjusted(-half, -half, half, half);
    const auto scan = [&](const core::Pose& pose, const QBrush& brush) {
        QVector<QRectF> squares;
        for (const auto& point : state.data->getLaserPoints()) {
            if (!point.valid) continue;
            // Each reading is an angle and a distance from the pose: from (1, 0) with yaw 0, an
            // angle of π/2 and 2 m land on (1, 2), which is (100, 200) at a scale of 100.
            const QPointF at = along(QPointF(pose.x, pose.y), pose.yaw + point.angle, point.distance) * baseScale_;
            if (visible.contains(at)) squares.push_back(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawRects(squares);
    };
    // At the pose the scan was taken from: the editor's robot pose stays where
    // it was when the editor opened, while the scan keeps following the robot.
    scan(state.data->getLaserScanPose(), kit_.laserBrush);
    // The same readings are laid out a second time from the pose in edit, which shows how the scan
    // would fit the map if the robot stood there.
    if (state.tools != nullptr
        && inEditOf(state.tools->currentTool(), MapEditorTool::SetRobotPosition, MapEditorTool::SetRobotYaw))
        scan(state.tools->robotPoseInEdit(), kit_.laserPreviewBrush);
}

void MapEditorViewPainter::paintWallsAndAreas(QPainter& painter) const
{
    painter.setPen(kit_.wallPen);
    drawLinesOrPoints(painter, shapes_.wallLines);
    painter.setPen(kit_.trackPen);
    drawLinesOrPoints(painter, shapes_.trackLines);
    // The area styles must not leak into later steps, hence the save and restore around the loop.
    // An unknown kind at the head of the list is outlined with the track pen set above.
    painter.save();
    for (const auto& area : shapes_.areas) {
        // Unknown kinds keep the pen and brush of the area before.
        if (area.kind >= 0 && area.kind < static_cast<int>(kit_.areaStyles.size())) {
            painter.setPen(kit_.areaStyles[area.kind].pen);
            painter.setBrush(kit_.areaStyles[area.kind].brush);
        }
        painter.drawPolygon(area.polygon, Qt::OddEvenFill);
    }
    painter.restore();
}

namespace {

// The outline is built around (0, 0) facing along x. At a scale of 100 it is a bar from -10 to 10
// in x and -46 to 46 in y, with a tongue 20 wide that reaches forward to x 23.
void paintDockBody(QPainter& painter, const core::Pose& pose, const QBrush& brush, double scale)
{
    const double hw = size::dockHalfWidth * scale;
    const double hd = size::dockHalfDepth * scale;
    painter.save();
    // The move has to come before the turn; the other way round, the dock's position would swing
    // about the map origin.
    painter.translate(pose.x * scale, pose.y * scale);
    // QPainter turns in degrees, while poses hold radians.
    painter.rotate(pose.yaw * 180.0 / pi);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    QPolygonF body;
    body << QPointF(-hd, hw) << QPointF(hd, hw) << QPointF(hd, hd) << QPointF(hw / 2, hd) << QPointF(hw / 2, -hd)
         << QPointF(hd, -hd) << QPointF(hd, -hw) << QPointF(-hd, -hw);
    painter.drawPolygon(body);
    painter.restore();
}

void paintDisc(QPainter& painter, const QPointF& centre, double radius, const QBrush& brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(centre, radius, radius);
}

} // namespace

void MapEditorViewPainter::paintHomeDocks(QPainter& painter, const MapEditorPaintState& state) const
{
    // The heading handle is a disc 0.46 m ahead of the dock with a radius of 0.15 m; it begins at
    // 0.31 m and so stays clear of the tongue, which ends at 0.23 m.
    const auto handle = [&](const core::Pose& pose, const QBrush& brush) {
        paintDisc(painter, along(QPointF(pose.x, pose.y), pose.yaw, size::dockHalfWidth) * baseScale_,
                  size::dockHandleRadius * baseScale_, brush);
    };
    const bool inEdit = state.tools != nullptr
        && inEditOf(state.tools->currentTool(), MapEditorTool::SetHomeDockPosition, MapEditorTool::SetHomeDockYaw);
    for (const auto& dock : state.homeDocks) {
        paintDockBody(painter, dock.pose, kit_.dockBrush, baseScale_);
        handle(dock.pose, kit_.dockHandleBrush);
    }
    if (state.selectedHomeDock == nullptr) return;
    // Over every dock, so that a later one overlapping it does not hide the highlight.
    for (const auto& dock : state.homeDocks) {
        // Docks are matched by name, not by address, so the selected entry need not be an element
        // of this list.
        if (dock.name != state.selectedHomeDock->name) continue;
        if (inEdit) {
            // The pose in edit comes from the tools; the dock painted above keeps its stored
            // place, so old and new positions show together. An edit takes precedence over hover.
            const auto& pose = state.tools->homeDockInEdit().pose;
            paintDockBody(painter, pose, kit_.dockHighlightBrush, baseScale_);
            handle(pose, kit_.dockHandleHighlightBrush);
        } else if (state.hover == Hit::HomeDockBody) {
            paintDockBody(painter, dock.pose, kit_.dockHighlightBrush, baseScale_);
        } else if (state.hover == Hit::HomeDockHeading) {
            handle(dock.pose, kit_.dockHandleHighlightBrush);
        }
    }
}

void MapEditorViewPainter::paintRobot(QPainter& painter, const MapEditorPaintState& state) const
{
    const auto body = [&](const core::Pose& pose, const QBrush& brush) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawPolygon(robotShape(pose, baseScale_));
    };
    // The disc's centre lies 0.32 + 0.5 = 0.82 m ahead of the robot.
    const auto handle = [&](const core::Pose& pose, const QBrush& brush) {
        paintDisc(painter,
                  along(QPointF(pose.x, pose.y), pose.yaw, size::robotRadius + size::robotHandleOffset)
                      * baseScale_,
                  size::robotHandleRadius * baseScale_, brush);
    };
    const auto& pose = state.data->getPose();
    body(pose, kit_.robotBrush);
    handle(pose, kit_.robotHandleBrush);
    // During an edit the pose being set is drawn over the live one, body and handle both;
    // otherwise only the part under the cursor is highlighted.
    if (state.tools != nullptr
        && inEditOf(state.tools->currentTool(), MapEditorTool::SetRobotPosition, MapEditorTool::SetRobotYaw)) {
        body(state.tools->robotPoseInEdit(), kit_.robotHighlightBrush);
        handle(state.tools->robotPoseInEdit(), kit_.robotHandleHighlightBrush);
    } else if (state.hover == Hit::RobotBody) {
        body(pose, kit_.robotHighlightBrush);
    } else if (state.hover == Hit::RobotHeading) {
        handle(pose, kit_.robotHandleHighlightBrush);
    }
    // Metres to the millimetre, and the yaw turned from radians into degrees.
    const QString label =
        QString::asprintf("(%.3f,%.3f,%.1f)", pose.x, pose.y, pose.yaw * 180.0 / pi);
    // The label's centre is 0.42 m from the robot along the map's y axis whatever the yaw, so it
    // does not circle the robot as that turns.
    paintLabel(painter, state, canvasOf(pose.x, pose.y + size::robotRadius + 0.1, baseScale_), label, kit_.labelPen,
               true, &kit_.labelBoxBrush);
}

void MapEditorViewPainter::paintLabel(QPainter& painter, const MapEditorPaintState& state, const QPointF& canvasPoint,
                                      const QString& text, const QPen& pen, bool centred, const QBrush* box) const
{
    // Upright text: drawn in widget pixels at the canvas point's place; none
    // when that lies far off the canvas.
    const QPointF at = state.transform.map(canvasPoint);
    // The margins of 200 and 50 pixels keep a label whose anchor has just left the canvas but
    // whose text still reaches into it.
    if (!QRectF(state.widget).adjusted(-200, -50, 200, 50).contains(at)) return;
    painter.save();
    // From here on coordinates are widget pixels; the restore at the end brings the canvas
    // transform back for the next step.
    painter.resetTransform();
    painter.setFont(kit_.labelFont);
    // The font has to be set before this, because the metrics are those of the painter's current
    // font.
    QRectF bounds = painter.fontMetrics().boundingRect(text);
    if (centred) {
        bounds.moveCenter(at);
    } else {
        bounds.moveBottomLeft(at);
    }
    if (box != nullptr) painter.fillRect(bounds, *box);
    painter.setPen(pen);
    if (centred)
        painter.drawText(bounds, Qt::AlignCenter, text);
    else
        painter.drawText(at, text);
    painter.restore();
}

// Draws what the running drag or the selection would produce. The tools fill in the drag, the
// lines and the tool in one call, and that tool, not currentTool, selects the preview. With no
// tools, or a false answer, nothing is drawn.
void MapEditorViewPainter::paintToolOverlay(QPainter& painter, const MapEditorPaintState& state) const
{
    if (state.tools == nullptr) return;
    QPoint start;
    QPoint end;
    std::vector<core::Line> lines;
    MapEditorTool tool = MapEditorTool::Stay;
    if (!state.tools->dragOverlay(start, end, lines, tool)) return;
    const QPointF p0 = state.inverseTransform.map(QPointF(start));
    const QPointF p1 = state.inverseTransform.map(QPointF(end));
    const QPointF delta = p1 - p0;
    // The shift is added after scaling and is therefore in canvas units. Coinciding ends are
    // tested in metres, before the scaling.
    const auto listed = [&](const QPen& pen, const QPointF& shift = QPointF()) {
        painter.setPen(pen);
        for (const auto& line : lines) {
            const QLineF canvas(QPointF(line.startX, line.startY) * baseScale_ + shift,
                                QPointF(line.endX, line.endY) * baseScale_ + shift);
            if (std::abs(line.startX - line.endX) <= 1e-12 && std::abs(line.startY - line.endY) <= 1e-12)
                painter.drawPoint(canvas.p1());
            else
                painter.drawLine(canvas);
        }
    };
    // A press without movement draws no band. Taking the smaller corner and absolute sizes makes
    // the drag's direction irrelevant: from (30, 10) to (10, 40) the band starts at (10, 10) and
    // measures 20 by 30.
    const auto rubberBand = [&]() {
        if (start == end) return;
        painter.setPen(kit_.rubberBandPen);
        painter.setBrush(kit_.rubberBandBrush);
        painter.drawRect(QRect(static_cast<int>(std::min(p0.x(), p1.x())), static_cast<int>(std::min(p0.y(), p1.y())),
                               static_cast<int>(std::abs(delta.x())), static_cast<int>(std::abs(delta.y()))));
    };
    const auto moved = [&](const QPen& pen) {
        // Picking measures in metres, so the point where the drag began is scaled back first.
        const QPointF m = p0 * inverseBaseScale_;
        std::vector<LineEnd> picks;
        bool anyPicked = false;
        for (const auto& line : lines) {
            picks.push_back(::vemo::kairon::pilot_deck::pickLineEnd(m, line));
            anyPicked = anyPicked || picks.back() != LineEnd::None;
        }
        // All lines have to be examined before any is drawn: if the drag began near no end, the
        // selection moves as a whole, but a single picked end means that only picked ends move.
        if (!anyPicked) return listed(pen, delta);
        painter.setPen(pen);
        for (size_t i = 0; i < lines.size(); ++i) {
            QPointF a = QPointF(lines[i].startX, lines[i].startY) * baseScale_;
            QPointF b = QPointF(lines[i].endX, lines[i].endY) * baseScale_;
            // With (0,0)–(1,0) and (1,0)–(1,1) grabbed at (1, 0), the first line moves its end and
            // the second its start, so the corner stays joined. Both moves the two ends together.
            if (picks[i] == LineEnd::Start || picks[i] == LineEnd::Both) a += delta;
            if (picks[i] == LineEnd::End || picks[i] == LineEnd::Both) b += delta;
            drawLineOrPoint(painter, QLineF(a, b));
        }
    };
    switch (tool) {
    case MapEditorTool::LineWall:
        painter.setPen(kit_.wallPreviewPen);
        painter.drawLine(p0, p1);
        break;
    case MapEditorTool::CurveWall: listed(kit_.wallPreviewPen); break;
    case MapEditorTool::RectangleWall:
        painter.setPen(kit_.wallPreviewPen);
        painter.setBrush(Qt::NoBrush);
        // Four separate sides through the corners p0 and p1, parallel to the canvas axes.
        painter.drawLine(p0, QPointF(p1.x(), p0.y()));
        painter.drawLine(QPointF(p1.x(), p0.y()), p1);
        painter.drawLine(p1, QPointF(p0.x(), p1.y()));
        painter.drawLine(QPointF(p0.x(), p1.y()), p0);
        break;
    case MapEditorTool::SelectWall:
        rubberBand();
        listed(kit_.wallPreviewPen);
        break;
    case MapEditorTool::MoveWall: moved(kit_.wallPreviewPen); break;
    case MapEditorTool::LineTrack:
    case MapEditorTool::NewArea:
        // A new area previews only the line from the drag's start to its end, as a track does,
        // without any width.
        painter.setPen(kit_.trackPreviewPen);
        painter.drawLine(p0, p1);
        break;
    case MapEditorTool::CurveTrack: listed(kit_.trackPreviewPen); break;
    case MapEditorTool::SelectTrack:
        rubberBand();
        listed(kit_.trackPreviewPen);
        break;
    case MapEditorTool::MoveTrack: moved(kit_.trackPreviewPen); break;
    case MapEditorTool::SelectArea:
    case MapEditorTool::SelectPoi:
        // Selected areas and points of interest have no preview pen of their own, so their lines
        // take the band's pen.
        rubberBand();
        listed(kit_.rubberBandPen);
        break;
    default: break;
    }
}

} // namespace vemo::robot_platforms::kairon::gui
