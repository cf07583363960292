// The map-view widget the main window, the workspace, the commands, the
// workmodes and the map editor drive without knowing which view they hold:
// the 3D main-frame view or the 2D editor view. Each concrete view declares
// its own signalRealPosOfMapView(QPointF). GUI thread.
#pragma once

#include <QPointF>
#include <QWidget>

namespace vemo::kairon::pilot_deck {
class IRobotData;
}

namespace vemo::robot_platforms::kairon::gui {

class NrvnQMapViewBase : public QWidget {
public:
    using QWidget::QWidget;

    // 0 when the view is live; anything else is the view's error code.
    virtual int initialize(::vemo::kairon::pilot_deck::IRobotData* data) = 0;
    virtual void shutdown() = 0;
    virtual void syncWindowRect() = 0;
    virtual void renderFrame() {}
    virtual void reload() = 0;
    virtual void resetView() = 0;
    virtual void centerOnRobot() = 0;
    // Positive zooms in.
    virtual void zoomBy(int steps) = 0;
    // Widget pixel to map metres; out stays as it was when the answer is false.
    virtual bool screenToMap(int x, int y, float out[2]) = 0;
    virtual bool mapToScreen(QPointF& out, const float in[2]) = 0;
    // Every view answers false and writes nothing.
    virtual bool probeScreenPoint(int x, int y, float out[2]) = 0;
    // As if the mouse had been dragged from (x0, y0) to (x1, y1).
    virtual void translateCamera(int x0, int y0, int x1, int y1) = 0;
    virtual void rotateCamera(int x0, int y0, int x1, int y1) = 0;
};

} // namespace vemo::robot_platforms::kairon::gui
