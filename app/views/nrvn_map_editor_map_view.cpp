/*
 * Turns the robot's data model into canvas shapes and shows them through a pair of transforms.
 * reload fills the shapes; zoom, pan, rotation and centring change plain numbers and then call
 * updateViewGeometry, which derives both transforms and the handle rectangles. Painting and
 * hit-testing read those results, so changing the numbers without that call leaves them out of
 * step. Clicks and moves go to the tool manager first and then out as signals.
 */
#include "views/nrvn_map_editor_map_view.h"

#include "context/application_context.h"
#include "core/pi.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "controller/grid_map/cell_value_tables.h"
#include "host_api/controller/grid_map/map_manager.h"
#include "services/polar.h"
#include "system/util/json_text.h"
#include "host_api/widgets/prompt_runner.h"
#include "views/byte_table_lookup.h"
#include "views/map_editor_paint_kit.h"
#include "workspace/i_map_editor_layer_editors.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vemo::robot_platforms::kairon::gui {

using ::vemo::kairon::pilot_deck::CellValueTables;
using ::vemo::kairon::pilot_deck::IRobotData;
using features::artifact_provider::ArtifactUsage;
namespace size = map_editor_size;

namespace {

using vemo::core::pi;

// A schedule area's sub-type as stored; 0 when missing or not an integer.
int scheduleKind(const core::Metadata& metadata)
{
    const auto found = metadata.find(features::artifact_provider::RECTANGLE_AREA_TYPE_KEY);
    if (found == metadata.end()) return 0;
    Json::Value value;
    if (!system::util::parseJsonText(found->second, value) || !value.isInt()) return 0;
    return value.asInt();
}

// Square hit area in widget pixels. A radius that rounds to 3 or less gives an empty rectangle,
// which contains no point, so a tiny handle cannot be hit; 3.6 rounds to 4 and gives 8 by 8.
QRect handleAround(const QPointF& centre, double radius)
{
    const int r = qRound(radius);
    if (r <= 3) return QRect(0, 0, 0, 0);
    return QRect(qRound(centre.x()) - r, qRound(centre.y()) - r, 2 * r, 2 * r);
}

int clampTravel(int delta)
{
    return std::clamp(delta, -40, 40);
}

} // namespace

// Member order matters: the service is set before the scale read from it, the scale before its
// inverse, and the shapes before the painter that is handed them. The scale is read once; a later
// change in the service does not reach this view.
NrvnMapEditorMapView::NrvnMapEditorMapView(QWidget* parent, boost::shared_ptr<MapEditorLayerEditors> service)
    : NrvnQMapViewBase(parent),
      service_(service ? std::move(service)
                       : ::vemo::kairon::pilot_deck::findMapEditorLayerEditors(*context::getApplicationContext())),
      baseScale_(service_ ? service_->scale() : 50.0),
      inverseBaseScale_(1.0 / baseScale_),
      painter_(baseScale_, shapes_)
{
    updateViewGeometry();
}

NrvnMapEditorMapView::~NrvnMapEditorMapView() = default;

// Keeps the pointer without owning it, so the model must stay alive until shutdown. It is stored
// before reload, which does nothing without a model.
int NrvnMapEditorMapView::initialize(IRobotData* data)
{
    data_ = data;
    reload();
    return 0;
}

void NrvnMapEditorMapView::shutdown()
{
    shapes_.areas.clear();
    shapes_.wallLines.clear();
    shapes_.trackLines.clear();
    shapes_.elevatorMarks.clear();
    shapes_.mapImage.reset();
    data_ = nullptr;
    toolManager_ = nullptr;
}

void NrvnMapEditorMapView::reload()
{
    if (data_ == nullptr) return;
    buildMapImage();
    // Lines are kept in canvas units, ready for the view transform: at scale 50 a wall from (1, 2)
    // to (3, 2) becomes (50, 100) to (150, 100).
    const auto toCanvas = [this](const std::vector<core::Line>& lines) {
        QVector<QLineF> out;
        out.reserve(static_cast<int>(lines.size()));
        for (const auto& line : lines)
            out.push_back(QLineF(line.startX * baseScale_, line.startY * baseScale_, line.endX * baseScale_,
                                 line.endY * baseScale_));
        return out;
    };
    shapes_.wallLines = toCanvas(data_->getVirtualWalls());
    shapes_.trackLines = toCanvas(data_->getVirtualTracks());
    rebuildAreas();
    if (service_) service_->updateLayerEditors(data_);
    updateHandles();
}

// Expects a model, which reload has checked. A null area map or missing service leaves no areas.
// Maintenance areas share kind 0 with schedule areas that have no readable sub-type; other usages
// are skipped.
void NrvnMapEditorMapView::rebuildAreas()
{
    shapes_.areas.clear();
    const auto& map = data_->getRectangleAreaMap();
    if (map.isNull() || !service_) return;
    for (size_t i = 0; i < map.getAreaCount(); ++i) {
        const auto& area = map.areaAt(i);
        if (area.usage == ArtifactUsage::ScheduleArea)
            shapes_.areas.push_back({scheduleKind(area.metadata), service_->areaToPolygon(&area.rect)});
        else if (area.usage == ArtifactUsage::MaintenanceArea)
            shapes_.areas.push_back({0, service_->areaToPolygon(&area.rect)});
    }
}

// An empty grid or a failed allocation leaves no image at all, so users of the image must accept
// null.
void NrvnMapEditorMapView::buildMapImage()
{
    shapes_.mapImage.reset();
    const data::MapManager* grid = &data_->exploreGrid();
    const Eigen::Vector2i dimension = grid->getDimension();
    const int width = dimension.x();
    const int height = dimension.y();
    if (width <= 0 || height <= 0) return;
    auto image = std::make_unique<QImage>(width, height, QImage::Format_Indexed8);
    if (image->isNull()) {
        // A grid within the store's cap can still outgrow an image, or the memory left for one.
        ::vemo::kairon::pilot_deck::showCriticalMessage(
            this, tr("Failed"),
            tr("failed to create an image") + QLatin1Char('\n') +
                tr("The explore map of %1 x %2 cells does not fit in an image.").arg(width).arg(height));
        return;
    }
    static const QVector<QRgb> greys = [] {
        QVector<QRgb> table(256);
        for (int i = 0; i < 256; ++i) table[i] = qRgb(i, i, i);
        return table;
    }();
    image->setColorTable(greys);
    // Must be in place before convertRows, which writes into it. The area is kept so that
    // reloadCells can tell whether the grid's buffer has moved.
    shapes_.mapImage = std::move(image);
    shapes_.imageArea = grid->getBufferArea();
    convertRows(grid->getData(), width, 0, height);
}

// Needs an image as wide as the grid and a row range inside it; neither is checked. Grid row r
// goes to scan line r, without a flip.
void NrvnMapEditorMapView::convertRows(const int8_t* cells, int width, int from, int to)
{
    // Cell value v sits at grey-table entry v + 127; -128 reads entry 0.
    static const std::array<uchar, 256> lookup = [] {
        std::array<uchar, 256> out{};
        const auto& levels = CellValueTables::instance().greyLevels();
        // The index is the cell's byte pattern, -1 at 255 and -128 at 128, so rows can be read as
        // unsigned bytes.
        for (int v = -128; v < 128; ++v)
            out[static_cast<uint8_t>(v)] = levels[CellValueTables::indexOf(static_cast<int8_t>(v))];
        return out;
    }();
    for (int row = from; row < to; ++row) {
        lookUpBytes(reinterpret_cast<const uint8_t*>(cells + static_cast<size_t>(row) * width),
                    shapes_.mapImage->scanLine(row), static_cast<size_t>(width), lookup);
    }
}

void NrvnMapEditorMapView::reloadCells(const core::RectangleF& area)
{
    const auto* grid = data_ != nullptr ? &data_->exploreGrid() : nullptr;
    const auto buffer = grid != nullptr ? grid->getBufferArea() : core::RectangleF();
    const Eigen::Vector2i dimension = grid != nullptr ? grid->getDimension() : Eigen::Vector2i(0, 0);
    const auto& image = shapes_.mapImage;
    const auto& built = shapes_.imageArea;
    // Rows can be patched only in an image built from this same buffer; after a move, the old
    // pixels would stand for other places.
    const bool sameBuffer = image && buffer.x == built.x && buffer.y == built.y && buffer.width == built.width
                         && buffer.height == built.height && image->width() == dimension.x()
                         && image->height() == dimension.y();
    const float cell = grid != nullptr ? grid->getResolution().y() : 0.0f;
    if (!sameBuffer || !(cell > 0)) {
        reload();
        update();
        return;
    }
    // Row 0 starts at the buffer's y. With the buffer at -10, cells of 0.5 and an area from 0 to
    // 1, this gives 20 up to 22 + 1, so rows 20, 21 and 22 are redone, the last for the area's far
    // edge. The limits keep the rows inside the grid.
    const int from = std::max(0, static_cast<int>(std::floor((area.y - buffer.y) / cell)));
    const int to = std::min(dimension.y(), static_cast<int>(std::ceil((area.y + area.height - buffer.y) / cell)) + 1);
    if (from < to) convertRows(grid->getData(), dimension.x(), from, to);
    update();
}

void NrvnMapEditorMapView::resetView()
{
    zoomLevel_ = 0;
    centre_ = QPointF(0, 0);
    zoomFactor_ = 1.0;
    rotation_ = 0.0;
    updateViewGeometry();
    update();
    emit signalViewZoomValueUpdated(0);
}

void NrvnMapEditorMapView::centerOnRobot()
{
    if (data_ != nullptr) {
        const auto& pose = data_->getPose();
        centre_ = QPointF(pose.x, pose.y);
    }
    updateViewGeometry();
    update();
}

// Factors mirror around level 0: level 3 gives 4, level -3 gives 1/4. The signal goes out even
// when the clamp leaves the level unchanged.
void NrvnMapEditorMapView::zoomBy(int steps)
{
    zoomLevel_ = std::clamp(zoomLevel_ + steps, minZoomLevel, maxZoomLevel);
    if (zoomLevel_ >= 1)
        zoomFactor_ = zoomLevel_ + 1;
    else if (zoomLevel_ < 0)
        zoomFactor_ = 1.0 / (1 - zoomLevel_);
    else
        zoomFactor_ = 1.0;
    updateViewGeometry();
    update();
    emit signalViewZoomValueUpdated(zoomLevel_);
}

bool NrvnMapEditorMapView::screenToMap(int x, int y, float out[2])
{
    const QPointF canvas = inverseTransform_.map(QPointF(x, y));
    out[0] = static_cast<float>(canvas.x() * inverseBaseScale_);
    out[1] = static_cast<float>(canvas.y() * inverseBaseScale_);
    return true;
}

bool NrvnMapEditorMapView::mapToScreen(QPointF& out, const float in[2])
{
    out = transform_.map(QPointF(in[0] * baseScale_, in[1] * baseScale_));
    return true;
}

// Turns the drag into metres, flips y because widget y grows downwards, and undoes the view
// rotation so that the map follows the pointer. At scale 50, zoom 2 and no rotation, dragging 100
// pixels right lowers the centre's x by 1 m.
void NrvnMapEditorMapView::translateCamera(int x0, int y0, int x1, int y1)
{
    const double e = zoomFactor_ * baseScale_;
    const double dx = (x1 - x0) / e;
    const double dy = (y0 - y1) / e;
    const double a = -rotation_ * pi / 180.0;
    centre_ -= QPointF(dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a));
    updateViewGeometry();
    update();
}

// Turns the view by the angle swept around the widget's centre. Drags that start or end within 4
// pixels of it are ignored, since the angle there jumps with each pixel. The sum is wrapped, so
// 350 plus 20 ends as 10.
void NrvnMapEditorMapView::rotateCamera(int x0, int y0, int x1, int y1)
{
    const int hw = width() / 2;
    const int hh = height() / 2;
    const QPointF a(x0 - hw, hh - y0);
    const QPointF b(x1 - hw, hh - y1);
    const auto length = [](const QPointF& v) { return std::hypot(v.x(), v.y()); };
    if (length(a) > 4 && length(b) > 4) {
        using ::vemo::kairon::pilot_deck::toPolar;
        rotation_ += (toPolar(b.x(), b.y()).theta - toPolar(a.x(), a.y()).theta) * 180.0 / pi;
    }
    while (rotation_ < 0) rotation_ += 360;
    while (rotation_ > 360) rotation_ -= 360;
    updateViewGeometry();
    update();
}

QPointF NrvnMapEditorMapView::mapPointAt(const QPoint& position) const
{
    return inverseTransform_.map(QPointF(position)) * inverseBaseScale_;
}

std::vector<core::PoseEntry> NrvnMapEditorMapView::homeDocks() const
{
    auto docks = data_->getHomeDocks();
    if (docks.empty()) {
        if (const auto desc = data_->getHomeDockDesc()) {
            core::PoseEntry single;
            single.name = desc->name;
            single.pose = desc->pose;
            docks.push_back(single);
        }
    }
    return docks;
}

// The order decides between overlapping targets: robot body, robot heading, dock bodies, dock
// headings, origin. A miss leaves the selected dock as it was. Docks are tested in metres and,
// unlike the other handles, have no least size on screen.
NrvnMapEditorMapView::Hit NrvnMapEditorMapView::hitTest(const QPoint& position)
{
    if (!rect().contains(position)) return Hit::None;
    if (robotBodyHandle_.contains(position, true)) return Hit::RobotBody;
    if (robotHeadingHandle_.contains(position, true)) return Hit::RobotHeading;
    if (data_ != nullptr) {
        const QPointF m = mapPointAt(position);
        const auto docks = homeDocks();
        for (const auto& dock : docks) {
            // Turns the offset by minus the yaw into the dock's own axes. For a dock at (1, 1)
            // with a yaw of 90 degrees, the point (1, 1.2) becomes 0.2 along its depth and 0
            // across.
            const double yaw = dock.pose.yaw;
            const double ux = m.x() - dock.pose.x;
            const double uy = m.y() - dock.pose.y;
            const double lx = ux * std::cos(-yaw) - uy * std::sin(-yaw);
            const double ly = ux * std::sin(-yaw) + uy * std::cos(-yaw);
            if (std::abs(lx) <= size::dockHalfDepth && std::abs(ly) <= size::dockHalfWidth) {
                selectedHomeDock_ = dock;
                return Hit::HomeDockBody;
            }
        }
        // A separate loop, so that any dock's body wins over the heading handle of a dock earlier
        // in the list.
        for (const auto& dock : docks) {
            const double yaw = dock.pose.yaw;
            const double hx = dock.pose.x + size::dockHalfWidth * std::cos(yaw);
            const double hy = dock.pose.y + size::dockHalfWidth * std::sin(yaw);
            if (std::hypot(m.x() - hx, m.y() - hy) <= size::dockHandleRadius) {
                selectedHomeDock_ = dock;
                return Hit::HomeDockHeading;
            }
        }
    }
    if (originHandle_.contains(position, true)) return Hit::MapOrigin;
    return Hit::None;
}

void NrvnMapEditorMapView::setElevatorMarks(std::vector<core::Pose> marks)
{
    shapes_.elevatorMarks = std::move(marks);
}

MapEditorPaintState NrvnMapEditorMapView::paintState() const
{
    MapEditorPaintState state;
    state.data = data_;
    state.tools = toolManager_;
    state.hover = hover_;
    state.homeDocks = homeDocks();
    // Points into the view's own member, so the state is meant for the paint at hand, not for
    // keeping.
    state.selectedHomeDock = selectedHomeDock_ ? &*selectedHomeDock_ : nullptr;
    state.transform = transform_;
    state.inverseTransform = inverseTransform_;
    state.widget = rect();
    return state;
}

void NrvnMapEditorMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // Comes before the view transform is set, because the style draws in widget pixels.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setTransform(transform_);
    if (data_ != nullptr) {
        // Must precede paintState, which copies the hover and points to the dock that hitTest may
        // just have selected.
        hover_ = hitTest(mapFromGlobal(QCursor::pos()));
        painter_.paintContent(painter, paintState());
        if (service_) service_->paintLayerEditors(&painter);
    }
    painter_.paintElevatorMarks(painter);
}

// Qt applies the last call first: a canvas point is moved relative to the centre, rotated, shifted
// by half the widget, then scaled with y turned upwards. The shift is divided by z because the
// scale multiplies it again: for a width of 800 and z of 2 it is 200, which ends as 400 pixels.
// The handles use the transform, so they come last.
void NrvnMapEditorMapView::updateViewGeometry()
{
    const double z = zoomFactor_;
    transform_.reset();
    transform_.scale(z, -z);
    transform_.translate(width() * 0.5 / z, -(height() * 0.5 / z));
    transform_.rotate(rotation_, Qt::ZAxis);
    transform_.translate(-baseScale_ * centre_.x(), -baseScale_ * centre_.y());
    inverseTransform_ = transform_.inverted();
    updateHandles();
}

// The origin's half-metre radius at scale 50 is 25 pixels at zoom 1, but rounds to 3 at zoom 1/8,
// where handleAround gives an empty square. Without a model the robot's squares stay empty.
void NrvnMapEditorMapView::updateHandles()
{
    const double pixels = baseScale_ * zoomFactor_;
    originHandle_ = handleAround(transform_.map(QPointF(0, 0)), pixels * 0.5);
    robotBodyHandle_ = QRect(0, 0, 0, 0);
    robotHeadingHandle_ = QRect(0, 0, 0, 0);
    if (data_ == nullptr) return;
    const auto& pose = data_->getPose();
    const QPointF body(pose.x, pose.y);
    const double reach = size::robotRadius + size::robotHandleOffset;
    const QPointF heading = body + QPointF(std::cos(pose.yaw), std::sin(pose.yaw)) * reach;
    robotBodyHandle_ = handleAround(transform_.map(body * baseScale_), pixels * size::robotRadius);
    robotHeadingHandle_ = handleAround(transform_.map(heading * baseScale_), pixels * size::robotHandleRadius);
}

void NrvnMapEditorMapView::mousePressEvent(QMouseEvent* event)
{
    forwardClick(event, true);
}

void NrvnMapEditorMapView::mouseReleaseEvent(QMouseEvent* event)
{
    forwardClick(event, false);
}

// The tool runs before the signal, so the map point reflects any view change the tool made.
// Buttons other than left, right and middle reach no tool.
void NrvnMapEditorMapView::forwardClick(QMouseEvent* event, bool press)
{
    using Entry = ::vemo::kairon::pilot_deck::MapEditorTool (ToolManager::*)(QMouseEvent*);
    Entry entry = nullptr;
    switch (event->button()) {
    case Qt::LeftButton: entry = press ? &ToolManager::onLeftButtonPress : &ToolManager::onLeftButtonRelease; break;
    case Qt::RightButton: entry = press ? &ToolManager::onRightButtonPress : &ToolManager::onRightButtonRelease; break;
    case Qt::MiddleButton:
        entry = press ? &ToolManager::onMiddleButtonPress : &ToolManager::onMiddleButtonRelease;
        break;
    default: break;
    }
    if (toolManager_ != nullptr && entry != nullptr) (toolManager_->*entry)(event);
    if (event->button() == Qt::LeftButton) {
        const QPointF at = mapPointAt(event->pos());
        if (press)
            emit signalMousePressed(event->x(), event->y(), at);
        else
            emit signalMouseReleased(event->x(), event->y(), at);
    }
    lastMouse_ = event->pos();
}

void NrvnMapEditorMapView::mouseMoveEvent(QMouseEvent* event)
{
    // Without a tool manager, a drag with the left button alone is reported as travel since the
    // last event, at most 40 pixels per axis. That is why lastMouse_ is updated last.
    if (toolManager_ != nullptr)
        toolManager_->onMouseMove(event);
    else if (event->buttons() == Qt::LeftButton)
        emit signalMultiFloorMouseMoved(clampTravel(event->x() - lastMouse_.x()),
                                        clampTravel(event->y() - lastMouse_.y()));
    emit signalRealPosOfMapView(mapPointAt(event->pos()));
    lastMouse_ = event->pos();
}

void NrvnMapEditorMapView::wheelEvent(QWheelEvent* event)
{
    const double d = event->angleDelta().y() / 120.0;
    int steps = 0;
    // A notch is 120 units and halves round away from zero: 60 gives 1 step, 59 gives none and
    // -180 gives -2.
    if (std::abs(d) > 2.220446e-16) steps = static_cast<int>(std::copysign(std::floor(std::abs(d) + 0.5), d));
    zoomBy(steps);
    // Zooming holds the widget's centre still, so the map point under the pointer can change and
    // is reported afterwards.
    emit signalRealPosOfMapView(mapPointAt(event->position().toPoint()));
    lastMouse_ = event->position().toPoint();
}

void NrvnMapEditorMapView::resizeEvent(QResizeEvent* event)
{
    NrvnQMapViewBase::resizeEvent(event);
    updateViewGeometry();
}

} // namespace vemo::robot_platforms::kairon::gui
