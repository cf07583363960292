// The map editor's tool manager over the canvas of an EditorViewFixture, with
// the fixture standing in for the editor window, and a tool that journals its
// calls ("5 activate", "5 leftPress") and answers each event operation from a
// per-operation script (Stay when unscripted). GUI thread.
#pragma once

#include "map_editor/cmd_base.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "support/app/editor_view_fixture.h"

#include <QMouseEvent>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

// Stands in for the editor window by recording what the tools ask of it: counters for
// notifications, lists for requests and strokes. Nothing is applied to the map, so a test compares
// the records instead.
struct EditorToolHost : EditorViewFixture, IMapEditorToolHost {
    EditorToolHost();
    ~EditorToolHost() override;

    robot_platforms::kairon::gui::NrvnMapEditorMapView& mapView() override { return view; }
    NrvnRobotClientDataModel& editedModel() override { return *model; }
    void announceArtifactChanged() override { ++artifactChanges; }
    // The three show calls share one counter, so poseShows tells how many came, not which.
    void showRobotPose() override { ++poseShows; }
    void showHomeDockPose() override { ++poseShows; }
    void showMapOrigin() override { ++poseShows; }
    // An origin has no heading, so its yaw is recorded as 0.
    void requestMapOrigin(double x, double y) override { requests.push_back({"origin", x, y, 0}); }
    void requestHomeDockPose(double x, double y, double yaw) override { requests.push_back({"dock", x, y, yaw}); }
    void requestRobotPose(double x, double y, double yaw) override { requests.push_back({"robot", x, y, yaw}); }
    void paintEraserStroke(const std::vector<QPointF>& points, int value, float radius) override
    {
        // Keeps its own copy of the points, as the caller's vector may be gone when the test
        // looks.
        strokes.push_back({points, value, radius});
    }

    struct Request {
        // "origin", "dock" or "robot", after the call that recorded it.
        std::string what;
        double x, y, yaw;
    };
    struct Stroke {
        std::vector<QPointF> points;
        int value;
        float radius;
    };

    // A journalling tool in place of the table's entry.
    class ScriptedTool;
    // Installs the tool under index and returns it, so that the test can set its answers
    // afterwards.
    boost::shared_ptr<ScriptedTool> script(MapEditorTool index);

    QMouseEvent mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held);

    int artifactChanges = 0;
    int poseShows = 0;
    std::vector<Request> requests;
    std::vector<Stroke> strokes;
    // Shared by the host and its scripted tools, so calls to different tools stand in one list in
    // the order they came.
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    // Declared last: it is constructed with the host itself, when the records above already exist,
    // and is destroyed before them.
    NrvnMapEditorFrmCmdMgr manager;
};

// Activation, mouse moves and left presses also run the CmdBase code; right presses and both
// releases are only journalled and answered.
class EditorToolHost::ScriptedTool : public NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    ScriptedTool(NrvnMapEditorFrmCmdMgr& owner, int index, std::shared_ptr<std::vector<std::string>> journal)
        : CmdBase(owner), index_(index), journal_(std::move(journal))
    {
    }

    // operation: "mouseMove", "leftPress", "leftRelease", …
    void answer(const std::string& operation, MapEditorTool next) { answers_[operation] = next; }

    void activate() override;
    void deactivate() override;
    MapEditorTool mouseMove() override;
    MapEditorTool leftPress() override;
    MapEditorTool rightPress() override { return noted("rightPress"); }
    MapEditorTool leftRelease() override { return noted("leftRelease"); }
    MapEditorTool rightRelease() override { return noted("rightRelease"); }

private:
    // Adds "<index> <operation>" to the journal and returns the scripted answer. An answer is not
    // used up: it holds for each later call until answer() replaces it.
    MapEditorTool noted(const std::string& operation);

    const int index_;
    std::shared_ptr<std::vector<std::string>> journal_;
    std::map<std::string, MapEditorTool> answers_;
};

} // namespace vemo::kairon::pilot_deck::test
