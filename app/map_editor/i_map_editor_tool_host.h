// What the map editor's tool manager and its tools reach of the editor window:
// the canvas, the edited copy of the map and the announcement that walls,
// tracks, areas or points of interest changed. The form implements it. GUI thread.
#pragma once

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
};

} // namespace vemo::kairon::pilot_deck
