// The map view as the workspace and its workmodes reach it: conversions between
// widget pixels and map metres, zoom, camera moves, the overlay redraw flag,
// the robot data it shows and its widget (size, cursor, map-to-global). The
// main 3D map view implements it. GUI thread.
#pragma once

#include <QPointF>

class QWidget;

namespace vemo::kairon::pilot_deck {

class IRobotData;

class IWorkspaceView {
public:
    virtual ~IWorkspaceView();

    // The map point under a widget pixel; false when it does not hit the map.
    virtual bool screenToMap(int x, int y, float out[2]) = 0;
    // The widget position of a map point; false when the view cannot project.
    virtual bool mapToScreen(QPointF& out, const float in[2]) = 0;
    // Whole steps, positive in; one wheel notch is one step.
    virtual void zoomBy(int steps) = 0;
    // 1 at zoom level 0, larger when zoomed in; 1 without a 3D front end.
    virtual float zoomFactor() const = 0;
    // As if the mouse had been dragged from (x0, y0) to (x1, y1).
    virtual void rotateCamera(int x0, int y0, int x1, int y1) = 0;
    virtual void translateCamera(int x0, int y0, int x1, int y1) = 0;
    // The overlay repaints on the next frame.
    virtual void markOverlayDirty() = 0;
    // The data model the view was initialised with; null before.
    virtual IRobotData* robotData() const = 0;
    virtual QWidget* viewWidget() = 0;
    // Moves the camera target to the robot's current position.
    virtual void centerOnRobot() = 0;
    // How the camera follows the robot: 0 free view, 1 position locked,
    // 2 position and heading locked.
    virtual int trackingMode() const = 0;
    // 0 to 1, 1 to 2, anything else to 0.
    virtual void cycleTrackingMode() = 0;
};

} // namespace vemo::kairon::pilot_deck
