// The map editor's tool manager, the tools its canvas drives: owns the fixed
// table of 28 tools, knows the current one, hands it every mouse event of the
// canvas and switches to the tool an event answers; keeps what the tools share
// and the canvas paints (the drag, the poses in edit, the selections, the id
// counter). The tools' shared work is done by its collaborators: the drawing,
// the picker and the mover over the selection and the canvas map. A plain
// member of the editor window; GUI thread, no lock.
#pragma once

#include "core/line.h"
#include "core/location.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "features/artifact_provider/rectangle_area.h"
#include "map_editor/map_editor_canvas_map.h"
#include "map_editor/map_editor_drag.h"
#include "map_editor/map_editor_drawing.h"
#include "map_editor/map_editor_id_counter.h"
#include "map_editor/map_editor_mover.h"
#include "map_editor/map_editor_picker.h"
#include "map_editor/map_editor_selection.h"
#include "views/i_map_editor_canvas_tools.h"

#include <boost/shared_ptr.hpp>
#include <QPixmap>
#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <vector>

class QAbstractButton;
class QMouseEvent;

namespace vemo::kairon::pilot_deck {

class IMapEditorToolHost;
class IMapEditorLayerEditors;

class NrvnMapEditorFrmCmdMgr : public IMapEditorCanvasTools {
public:
    class CmdBase;
    class ArtifactCmd;
    class CmdSelectArtifact;
    class CmdMoveArtifact;

    using RectangleArea = features::artifact_provider::RectangleArea;

    // service null: the one registered in the application context.
    explicit NrvnMapEditorFrmCmdMgr(IMapEditorToolHost& host, boost::shared_ptr<IMapEditorLayerEditors> service = {});
    ~NrvnMapEditorFrmCmdMgr() override;
    NrvnMapEditorFrmCmdMgr(const NrvnMapEditorFrmCmdMgr&) = delete;
    NrvnMapEditorFrmCmdMgr& operator=(const NrvnMapEditorFrmCmdMgr&) = delete;

    // The canvas's entries; each answers the tool current afterwards, or Stay.
    MapEditorTool onMouseMove(QMouseEvent* event) override;
    MapEditorTool onLeftButtonPress(QMouseEvent* event) override;
    MapEditorTool onRightButtonPress(QMouseEvent* event) override;
    MapEditorTool onMiddleButtonPress(QMouseEvent* event) override;
    MapEditorTool onLeftButtonRelease(QMouseEvent* event) override;
    MapEditorTool onRightButtonRelease(QMouseEvent* event) override;
    MapEditorTool onMiddleButtonRelease(QMouseEvent* event) override;

    // Selecting the current tool again activates it once more, without a deactivation.
    void selectTool(MapEditorTool tool, QAbstractButton* button);
    // As selectTool; an artifact tool then takes the kind (0 walls, 1 tracks, an area usage).
    void selectToolWithKind(MapEditorTool tool, QAbstractButton* button, int kind);
    // Where the tools of the table plug in; the tool at the index is replaced
    // without an activation or deactivation.
    void installTool(MapEditorTool index, boost::shared_ptr<CmdBase> tool);
    CmdBase& tool(MapEditorTool index) const;
    MapEditorTool currentTool() const override { return currentTool_; }

    bool canMoveWalls() const;
    bool canMoveTracks() const;
    int selectedAreaCount() const { return static_cast<int>(selection_.areas().size()); }
    // Raises the id counter to the largest wall, track or area id of the edited map.
    void syncIdCounter();
    // After syncIdCounter: a wall or track whose id is 0 or repeats an earlier
    // one of its list takes a fresh id, so that saving, selecting and erasing
    // act on exactly one line.
    void renumberRepeatedLineIds();
    uint32_t idCounter() const { return ids_.value(); }

    bool dragOverlay(QPoint& start, QPoint& end, std::vector<core::Line>& lines, MapEditorTool& tool) override;
    std::vector<core::PoseEntry> selectedPois() const override { return selection_.pois(); }

    void resetSelection();
    void exchangeSelectionBuffers();

    // The tools' shared operations, on the recorded mouse state.
    // One eraser sample at the current position; a release ends the stroke.
    void eraserStep(int value, bool pressed);
    void commitStraight(MapEditorTool index, int kind);
    // Kind 0 walls, 1 tracks; false, and nothing added, unless both ends lie on the map.
    bool addLine(const QPointF& a, const QPointF& b, int kind);
    bool isTrackBlocked(const core::Line& line) const;
    // Empties the samples of the eraser or curve stroke that a press begins.
    void startStroke();
    void curveStep(MapEditorTool index, bool pressed);
    void selectLines(MapEditorTool index);
    void selectAreas(int usage);
    void previewAreaMove(MapEditorTool index, int usage);
    void commitMove(MapEditorTool index, int kind);
    void selectPois();
    void addPoiAt(const QPoint& press);
    void addQueuePoiAt(const QPoint& press);
    // The map point under a widget point; false off the map view.
    bool toMap(const QPoint& position, QPointF& out) const;

    // The form's one-shot edits of the selection.
    void eraseSelectedWalls();
    void eraseSelectedTracks();
    // Only while an area select or move tool is current.
    void eraseSelectedAreas();
    // The edited map's area with the same id and usage becomes the copy.
    void replaceRectangleArea(const RectangleArea& area);
    // Into the one selected area's metadata; nothing unless exactly one is selected.
    void setElevatorSchedulingPoints(bool rear, const std::vector<core::Location>& points);
    void setRestrictedSchedulingPoints(const std::vector<core::Location>& points);

    // The recorded mouse state, as the tools read it.
    QPoint previousPosition() const { return previous_; }
    QPoint currentPosition() const { return current_; }
    // 1 left, 2 right, 4 middle.
    int eventButton() const { return eventButton_; }
    int heldButtons() const { return heldButtons_; }
    int modifiers() const { return modifiers_; }

    IMapEditorToolHost& host() const { return host_; }
    IMapEditorLayerEditors* viewService() const { return service_.get(); }
    const QPixmap& eraserCursor() const { return eraserCursor_; }
    const QPixmap& selectCursor() const { return selectCursor_; }

    core::PoseEntry& homeDockInEdit() { return homeDockInEdit_; }
    const core::PoseEntry& homeDockInEdit() const override { return homeDockInEdit_; }
    core::Pose& robotPoseInEdit() { return robotPoseInEdit_; }
    const core::Pose& robotPoseInEdit() const override { return robotPoseInEdit_; }
    QPointF& mapOriginShift() { return mapOriginShift_; }
    QPointF mapOriginShift() const override { return mapOriginShift_; }
    QPoint& dragStart() { return drag_.start; }
    QPoint& dragEnd() { return drag_.end; }
    std::vector<core::Line>& lineSelection() { return selection_.lines(); }
    std::vector<RectangleArea>& areaSelection() { return selection_.areas(); }
    const std::vector<RectangleArea>& areaSelection() const { return selection_.areas(); }
    std::vector<RectangleArea>& movedAreas() { return selection_.movedAreas(); }
    std::vector<core::PoseEntry>& poiSelection() { return selection_.pois(); }
    MapEditorHit& hitCode() { return hitCode_; }
    const std::vector<QPointF>& strokeSamples() const { return drawing_.strokeSamples(); }
    // A new wall, track or area takes the counter plus one.
    uint32_t nextId() { return ids_.next(); }

private:
    using Operation = MapEditorTool (CmdBase::*)();

    void record(const QMouseEvent& event);
    MapEditorTool dispatch(QMouseEvent* event, Operation operation);
    void switchTo(MapEditorTool tool);

    IMapEditorToolHost& host_;
    boost::shared_ptr<IMapEditorLayerEditors> service_;
    // Entry 0 stays empty.
    std::vector<boost::shared_ptr<CmdBase>> toolTable_;
    MapEditorTool currentTool_ = MapEditorTool::Prepare;
    QPoint previous_;
    QPoint current_;
    int eventButton_ = 0;
    int heldButtons_ = 0;
    int modifiers_ = 0;
    core::PoseEntry homeDockInEdit_;
    core::Pose robotPoseInEdit_;
    QPointF mapOriginShift_;
    QPixmap eraserCursor_;
    QPixmap selectCursor_;
    MapEditorDrag drag_;
    MapEditorCanvasMap map_;
    MapEditorIdCounter ids_;
    MapEditorSelection selection_;
    MapEditorDrawing drawing_;
    MapEditorPicker picker_;
    MapEditorMover mover_;
    MapEditorHit hitCode_ = MapEditorHit::None;
};

} // namespace vemo::kairon::pilot_deck
