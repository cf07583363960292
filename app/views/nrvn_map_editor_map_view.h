// The map editor's 2D canvas: shows one robot map with its artifacts, robot
// and docks in canvas units (metres × the editor view service's scale),
// drawn by its painter, through a transform that zooms in steps, pans and
// rotates; converts between widget pixels and map metres, hit-tests the
// robot, dock and origin handles and hands mouse input to the editor's tool
// manager. The wheel zooms and never reaches the tools. GUI thread; the data
// model is read without a lock.
#pragma once

#include "core/pose.h"
#include "core/pose_entry.h"
#include "core/rectangle.h"
#include "views/i_map_editor_canvas_tools.h"
#include "views/map_editor_canvas_shapes.h"
#include "views/map_editor_view_painter.h"
#include "views/nrvn_q_map_view_base.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <QImage>
#include <QRect>
#include <QTransform>

#include <vector>

namespace vemo::kairon::pilot_deck {
class IMapEditorLayerEditors;
} // namespace vemo::kairon::pilot_deck

namespace vemo::robot_platforms::kairon::gui {

class NrvnMapEditorMapView : public NrvnQMapViewBase {
    Q_OBJECT

public:
    using MapEditorLayerEditors = ::vemo::kairon::pilot_deck::IMapEditorLayerEditors;
    using ToolManager = ::vemo::kairon::pilot_deck::IMapEditorCanvasTools;
    using Hit = ::vemo::kairon::pilot_deck::MapEditorHit;

    static constexpr int minZoomLevel = -31;
    static constexpr int maxZoomLevel = 31;

    // service null: the one registered in the application context.
    explicit NrvnMapEditorMapView(QWidget* parent = nullptr, boost::shared_ptr<MapEditorLayerEditors> service = {});
    ~NrvnMapEditorMapView() override;

    int initialize(::vemo::kairon::pilot_deck::IRobotData* data) override;
    void shutdown() override;
    void syncWindowRect() override {}
    void renderFrame() override {}
    // Rebuilds the image, lines and areas from the data model; no repaint.
    void reload() override;
    // After cells changed under the area only: rebuilds just those rows of the
    // map image and repaints; a grid whose buffer moved or grew reloads whole.
    void reloadCells(const core::RectangleF& area);
    void resetView() override;
    void centerOnRobot() override;
    void zoomBy(int steps) override;
    bool screenToMap(int x, int y, float out[2]) override;
    bool mapToScreen(QPointF& out, const float in[2]) override;
    bool probeScreenPoint(int, int, float[2]) override { return false; }
    void translateCamera(int x0, int y0, int x1, int y1) override;
    void rotateCamera(int x0, int y0, int x1, int y1) override;

    // Also remembers the first home dock hit as selectedHomeDock.
    Hit hitTest(const QPoint& position);

    int zoomLevel() const { return zoomLevel_; }
    double zoomFactor() const { return zoomFactor_; }
    double baseScale() const { return baseScale_; }
    double rotation() const { return rotation_; }
    QPointF centre() const { return centre_; }
    const QTransform& viewTransform() const { return transform_; }
    const boost::optional<core::PoseEntry>& selectedHomeDock() const { return selectedHomeDock_; }
    const QImage* mapImage() const { return shapes_.mapImage.get(); }
    ::vemo::kairon::pilot_deck::IRobotData* dataModel() const { return data_; }

    void setElevatorMarks(std::vector<core::Pose> marks);
    const std::vector<core::Pose>& elevatorMarks() const { return shapes_.elevatorMarks; }
    void setToolManager(ToolManager* manager) { toolManager_ = manager; }
    ToolManager* toolManager() const { return toolManager_; }

signals:
    void signalRealPosOfMapView(QPointF position);
    void signalViewZoomValueUpdated(int level);
    void signalMousePressed(int iCurrMouseX, int iCurrMouseY, QPointF realPos);
    void signalMouseReleased(int iCurrMouseX, int iCurrMouseY, QPointF realPos);
    void signalMultiFloorMouseMoved(int iCurrMouseX, int iCurrMouseY);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF mapPointAt(const QPoint& position) const;
    // A press or release to the tool entry of its button, then the left-button signals.
    void forwardClick(QMouseEvent* event, bool press);
    void updateViewGeometry();
    void updateHandles();
    void buildMapImage();
    // Grey image rows [from, to) from the grid's cell rows.
    void convertRows(const int8_t* cells, int width, int from, int to);
    void rebuildAreas();
    // The data model's docks, or its one dock description when it lists none.
    std::vector<core::PoseEntry> homeDocks() const;
    MapEditorPaintState paintState() const;

    ToolManager* toolManager_ = nullptr;
    ::vemo::kairon::pilot_deck::IRobotData* data_ = nullptr;
    boost::shared_ptr<MapEditorLayerEditors> service_;
    int zoomLevel_ = 0;
    double baseScale_ = 50.0;
    double inverseBaseScale_ = 0.02;
    QPointF centre_;
    double zoomFactor_ = 1.0;
    double rotation_ = 0.0;
    QTransform transform_;
    QTransform inverseTransform_;
    QPoint lastMouse_;
    MapEditorCanvasShapes shapes_;
    boost::optional<core::PoseEntry> selectedHomeDock_;
    QRect originHandle_;
    QRect robotBodyHandle_;
    QRect robotHeadingHandle_;
    Hit hover_ = Hit::None;
    // After the shapes it draws.
    MapEditorViewPainter painter_;
};

} // namespace vemo::robot_platforms::kairon::gui
