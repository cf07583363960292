// What the map editor's tool manager and its tools reach of the editor window:
// the canvas, the edited copy of the map and the announcement that walls,
// tracks, areas or points of interest changed. The form implements it. GUI thread.
#pragma once

#include <QPointF>

#include <vector>

namespace vemo::robot_platforms::kairon::gui {
class NrvnMapEditorMapView;
}

namespace vemo::kairon::pilot_deck {

class NrvnRobotClientDataModel;

class IMapEditorToolHost {
public:
    virtual ~IMapEditorToolHost();

    virtual robot_platforms::kairon::gui::NrvnMapEditorMapView& mapView() = 0;
    virtual NrvnRobotClientDataModel& editedModel() = 0;
    virtual void announceArtifactChanged() = 0;
    // The panels show the manager's value in edit.
    virtual void showRobotPose() = 0;
    virtual void showHomeDockPose() = 0;
    virtual void showMapOrigin() = 0;
    // A finished pose edit; the window decides what it changes.
    virtual void requestMapOrigin(double x, double y) = 0;
    virtual void requestHomeDockPose(double x, double y, double yaw) = 0;
    virtual void requestRobotPose(double x, double y, double yaw) = 0;
    // Sets the grid's cells under a round brush along the map points, then
    // reloads and repaints the canvas.
    virtual void paintEraserStroke(const std::vector<QPointF>& points, int value, float radius) = 0;
};

} // namespace vemo::kairon::pilot_deck
