/*
 * Routes each mouse event of the canvas to the current tool and changes tools when the answer asks
 * for it. An event is first recorded as positions, buttons and modifiers, then the tool's handler
 * runs and reads that record through the manager. Tools call back into the shared operations
 * further down, which pass the work on to the drawing, picker, mover and selection objects, often
 * with the recorded position. The form can also change tools directly through selectTool, which
 * hands over a button as well.
 */
#include "map_editor/nrvn_map_editor_frm_cmd_mgr.h"

#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/cmd_add_poi.h"
#include "map_editor/cmd_add_queue_poi.h"
#include "map_editor/cmd_base.h"
#include "map_editor/cmd_camera_rotate.h"
#include "map_editor/cmd_camera_translate.h"
#include "map_editor/cmd_draw_curve.h"
#include "map_editor/cmd_draw_straight.h"
#include "map_editor/cmd_erase_home_dock.h"
#include "map_editor/cmd_erase_poi.h"
#include "map_editor/cmd_map_eraser.h"
#include "map_editor/cmd_prepare.h"
#include "map_editor/cmd_set_home_dock_position.h"
#include "map_editor/cmd_set_map_origin_point.h"
#include "map_editor/cmd_set_robot_position.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "workspace/i_map_editor_layer_editors.h"

#include <boost/make_shared.hpp>
#include <QMouseEvent>

namespace vemo::kairon::pilot_deck {

namespace {

using Tool = MapEditorTool;

// Builds the tool for one table slot. Where several values share a class, the value is passed
// along so that the object knows which of them it serves.
boost::shared_ptr<NrvnMapEditorFrmCmdMgr::CmdBase> makeTool(NrvnMapEditorFrmCmdMgr& owner, Tool tool)
{
    using Manager = NrvnMapEditorFrmCmdMgr;
    switch (tool) {
    case Tool::Prepare: return boost::make_shared<CmdPrepareCmd>(owner);
    case Tool::CameraTranslate: return boost::make_shared<CmdCameraTranslate>(owner);
    case Tool::CameraRotate: return boost::make_shared<CmdCameraRotate>(owner);
    case Tool::SetMapOriginPoint: return boost::make_shared<CmdSetMapOriginPoint>(owner);
    case Tool::SetHomeDockPosition: return boost::make_shared<CmdSetHomeDockPosition>(owner);
    case Tool::SetHomeDockYaw: return boost::make_shared<CmdSetHomeDockYaw>(owner);
    case Tool::EraseHomeDock: return boost::make_shared<CmdEraseHomeDock>(owner);
    case Tool::SetRobotPosition: return boost::make_shared<CmdSetRobotPosition>(owner);
    case Tool::SetRobotYaw: return boost::make_shared<CmdSetRobotYaw>(owner);
    // The three eraser values are the top, the middle and the bottom of the int8_t range; the
    // braces make the compiler reject a constant that does not fit.
    case Tool::EraserWhite: return boost::make_shared<CmdMapEraser>(owner, int8_t{127});
    case Tool::EraserGrey: return boost::make_shared<CmdMapEraser>(owner, int8_t{0});
    case Tool::EraserBlack: return boost::make_shared<CmdMapEraser>(owner, int8_t{-128});
    case Tool::CurveWall:
    case Tool::CurveTrack: return boost::make_shared<CmdDrawCurve>(owner, tool);
    // A rectangle wall and a new area share the class of the straight lines; only the tool value
    // tells them apart.
    case Tool::LineWall:
    case Tool::RectangleWall:
    case Tool::LineTrack:
    case Tool::NewArea: return boost::make_shared<CmdDrawStraight>(owner, tool);
    case Tool::SelectWall:
    case Tool::SelectTrack:
    case Tool::SelectArea:
    case Tool::SelectPoi: return boost::make_shared<Manager::CmdSelectArtifact>(owner, tool);
    case Tool::MoveWall:
    case Tool::MoveTrack:
    case Tool::MoveArea: return boost::make_shared<Manager::CmdMoveArtifact>(owner, tool);
    case Tool::AddPoi: return boost::make_shared<CmdAddPoi>(owner);
    case Tool::AddQueuePoi: return boost::make_shared<CmdAddQueuePoi>(owner);
    case Tool::ErasePoi: return boost::make_shared<CmdErasePoi>(owner);
    // Gives a value without a case the plain base tool, so no slot from 1 upwards stays null. A
    // newly added tool that is forgotten above therefore ends up here without an error.
    default: return boost::make_shared<Manager::CmdBase>(owner);
    }
}

// The codes equal Qt's own flag values, so the event button can be compared with the bits of
// heldButtons_. A move event has no button of its own and gives 0.
int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

// Members are initialised in the order the class declares them, not in the order of this list. The
// drawing, picker and mover are built from the map, drag, selection and id counter, and the
// drawing also from the eraser cursor's width, so those must stay declared before them. The
// application context is only consulted when no service is passed.
NrvnMapEditorFrmCmdMgr::NrvnMapEditorFrmCmdMgr(IMapEditorToolHost& host,
                                               boost::shared_ptr<IMapEditorLayerEditors> service)
    : host_(host),
      service_(service ? std::move(service) : findMapEditorLayerEditors(*context::getApplicationContext())),
      eraserCursor_(":/NrvnPilotDeck/res/EraserCursor.png"),
      selectCursor_(":/NrvnPilotDeck/res/CrossCursor.png"),
      map_(host),
      selection_(host, service_.get()),
      drawing_(host, service_.get(), map_, drag_, selection_, ids_, eraserCursor_.width()),
      picker_(host, map_, drag_, selection_),
      mover_(host, map_, drag_, selection_)
{
    // One extra entry lets a tool's value index the table directly: 28 tools need 29 entries, with
    // 0 unused. Prepare is current from the start, but its activate is not called here.
    toolTable_.resize(mapEditorToolCount + 1);
    for (int index = 1; index <= mapEditorToolCount; ++index)
        toolTable_[index] = makeTool(*this, static_cast<Tool>(index));
}

// Members go in reverse order of declaration, so the table is released after the drawing, picker,
// mover and selection are gone. A tool's destructor must not use them through the manager.
NrvnMapEditorFrmCmdMgr::~NrvnMapEditorFrmCmdMgr() = default;

NrvnMapEditorFrmCmdMgr::CmdBase& NrvnMapEditorFrmCmdMgr::tool(MapEditorTool index) const
{
    // An index past the table throws std::out_of_range; index 0 finds an empty pointer and must
    // not be asked for.
    return *toolTable_.at(static_cast<size_t>(index));
}

// Index 0, an index past the table and a null tool are ignored. A tool must not be replaced while
// one of its own handlers runs, because dispatch holds only a reference to it and the table may be
// its last owner.
void NrvnMapEditorFrmCmdMgr::installTool(MapEditorTool index, boost::shared_ptr<CmdBase> tool)
{
    const auto slot = static_cast<size_t>(index);
    if (slot == 0 || slot >= toolTable_.size() || !tool) return;
    toolTable_[slot] = std::move(tool);
}

void NrvnMapEditorFrmCmdMgr::record(const QMouseEvent& event)
{
    // Must come before current_ is overwritten. After events at (10,10) and (14,12), previous_ is
    // (10,10) and current_ is (14,12). Presses and releases shift the pair too, not just moves.
    previous_ = current_;
    current_ = event.pos();
    eventButton_ = buttonCode(event.button());
    // Further buttons, such as back and forward, are masked out; left and right held together give
    // 3. On a release the released button is already missing here and appears only in
    // eventButton_.
    heldButtons_ = static_cast<int>(event.buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
    modifiers_ = static_cast<int>(event.modifiers());
}

MapEditorTool NrvnMapEditorFrmCmdMgr::dispatch(QMouseEvent* event, Operation operation)
{
    // Comes first because the handler reads the positions and buttons of this very event from the
    // manager.
    record(*event);
    const Tool next = (tool(currentTool_).*operation)();
    // Naming the current tool again counts as staying, so no deactivate or activate runs, unlike a
    // repeated selectTool.
    if (next == Tool::Stay || next == currentTool_) return next;
    switchTo(next);
    return next;
}

void NrvnMapEditorFrmCmdMgr::switchTo(MapEditorTool next)
{
    // The old tool is deactivated while it is still current, and the new one is activated once it
    // is, so a hook that asks for currentTool sees its own tool. No button is set on this path.
    tool(currentTool_).deactivate();
    currentTool_ = next;
    tool(currentTool_).activate();
}

MapEditorTool NrvnMapEditorFrmCmdMgr::onMouseMove(QMouseEvent* event)
{
    return dispatch(event, &CmdBase::mouseMove);
}

// The caller decides which handler runs; the event's button is recorded but not checked against
// it.
MapEditorTool NrvnMapEditorFrmCmdMgr::onLeftButtonPress(QMouseEvent* event)
{
    return dispatch(event, &CmdBase::leftPress);
}

MapEditorTool NrvnMapEditorFrmCmdMgr::onRightButtonPress(QMouseEvent* event)
{
    return dispatch(event, &CmdBase::rightPress);
}

MapEditorTool NrvnMapEditorFrmCmdMgr::onMiddleButtonPress(QMouseEvent* event)
{
    return dispatch(event, &CmdBase::middlePress);
}

MapEditorTool NrvnMapEditorFrmCmdMgr::onLeftButtonRelease(QMouseEvent* event)
{
    return dispatch(event, &CmdBase::leftRelease);
}

MapEditorTool NrvnMapEditorFrmCmdMgr::onRightButtonRelease(QMouseEvent* event)
{
    return dispatch(event, &CmdBase::rightRelease);
}

MapEditorTool NrvnMapEditorFrmCmdMgr::onMiddleButtonRelease(QMouseEvent* event)
{
    return dispatch(event, &CmdBase::middleRelease);
}

void NrvnMapEditorFrmCmdMgr::selectTool(MapEditorTool index, QAbstractButton* button)
{
    if (index != currentTool_) {
        tool(currentTool_).deactivate();
        currentTool_ = index;
    }
    // The button is set before the activation, so activate can already use it. This also runs when
    // the tool was current before, which lets a different button take over.
    tool(currentTool_).setButton(button);
    tool(currentTool_).activate();
}

void NrvnMapEditorFrmCmdMgr::selectToolWithKind(MapEditorTool index, QAbstractButton* button, int kind)
{
    selectTool(index, button);
    // The kind arrives after activate has run, so activate still sees the earlier one. For a tool
    // that is no ArtifactCmd the cast gives null and the kind is dropped.
    if (auto* artifact = dynamic_cast<ArtifactCmd*>(&tool(currentTool_))) artifact->setKind(kind);
}

// Walls and tracks share one line selection, so the current tool has to tell which it holds. With
// one line picked under SelectTrack this is false and canMoveTracks is true.
bool NrvnMapEditorFrmCmdMgr::canMoveWalls() const
{
    return !selection_.lines().empty() && (currentTool_ == Tool::SelectWall || currentTool_ == Tool::MoveWall);
}

bool NrvnMapEditorFrmCmdMgr::canMoveTracks() const
{
    return !selection_.lines().empty() && (currentTool_ == Tool::SelectTrack || currentTool_ == Tool::MoveTrack);
}

void NrvnMapEditorFrmCmdMgr::syncIdCounter()
{
    ids_.sync(host_.editedModel().data());
}

void NrvnMapEditorFrmCmdMgr::renumberRepeatedLineIds()
{
    ids_.renumberRepeatedLineIds(host_.editedModel().data());
}

bool NrvnMapEditorFrmCmdMgr::dragOverlay(QPoint& start, QPoint& end, std::vector<core::Line>& lines,
                                         MapEditorTool& current)
{
    // This query also changes state: moved areas left over without a selection are hidden, even
    // when the call then returns false.
    if (selection_.areas().empty() && !selection_.movedAreas().empty()) selection_.hideAreas();
    // On false the output arguments keep their old values. Selected lines are still reported when
    // the drag is a mere click.
    if (drag_.isClick() && selection_.lines().empty()) return false;
    start = drag_.start;
    end = drag_.end;
    lines = selection_.lines();
    current = currentTool_;
    return true;
}

bool NrvnMapEditorFrmCmdMgr::toMap(const QPoint& position, QPointF& out) const
{
    return map_.toMap(position, out);
}

bool NrvnMapEditorFrmCmdMgr::isTrackBlocked(const core::Line& line) const
{
    return map_.isTrackBlocked(line);
}

void NrvnMapEditorFrmCmdMgr::eraserStep(int value, bool pressed)
{
    // The recorded position is passed in, so this and the similar calls below work on the latest
    // event, whichever moment they are called.
    drawing_.eraserStep(value, pressed, current_);
}

void NrvnMapEditorFrmCmdMgr::commitStraight(MapEditorTool index, int kind)
{
    drawing_.commitStraight(index, kind, current_);
}

bool NrvnMapEditorFrmCmdMgr::addLine(const QPointF& a, const QPointF& b, int kind)
{
    return drawing_.addLine(a, b, kind);
}

void NrvnMapEditorFrmCmdMgr::startStroke()
{
    drawing_.startStroke();
}

void NrvnMapEditorFrmCmdMgr::curveStep(MapEditorTool index, bool pressed)
{
    drawing_.curveStep(index, pressed, current_);
}

void NrvnMapEditorFrmCmdMgr::selectLines(MapEditorTool index)
{
    picker_.selectLines(index, current_);
}

void NrvnMapEditorFrmCmdMgr::selectAreas(int usage)
{
    picker_.selectAreas(usage, current_);
}

void NrvnMapEditorFrmCmdMgr::selectPois()
{
    picker_.selectPois(current_);
}

void NrvnMapEditorFrmCmdMgr::previewAreaMove(MapEditorTool index, int usage)
{
    // Needs no position, unlike commitMove, which passes the recorded one.
    mover_.previewAreaMove(index, usage);
}

void NrvnMapEditorFrmCmdMgr::commitMove(MapEditorTool index, int kind)
{
    mover_.commitMove(index, kind, current_);
}

// The caller supplies the press point, since the recorded position may have moved on by the time
// the point is added.
void NrvnMapEditorFrmCmdMgr::addPoiAt(const QPoint& press)
{
    drawing_.addPoiAt(press);
}

void NrvnMapEditorFrmCmdMgr::addQueuePoiAt(const QPoint& press)
{
    drawing_.addQueuePoiAt(press);
}

void NrvnMapEditorFrmCmdMgr::resetSelection()
{
    selection_.reset();
}

void NrvnMapEditorFrmCmdMgr::exchangeSelectionBuffers()
{
    selection_.exchangeBuffers();
}

void NrvnMapEditorFrmCmdMgr::eraseSelectedWalls()
{
    selection_.eraseWalls();
}

void NrvnMapEditorFrmCmdMgr::eraseSelectedTracks()
{
    selection_.eraseTracks();
}

void NrvnMapEditorFrmCmdMgr::eraseSelectedAreas()
{
    // Under another tool the call does nothing and the selection stays.
    if (currentTool_ == Tool::SelectArea || currentTool_ == Tool::MoveArea) selection_.eraseAreas();
}

void NrvnMapEditorFrmCmdMgr::replaceRectangleArea(const RectangleArea& area)
{
    selection_.replaceArea(area);
}

void NrvnMapEditorFrmCmdMgr::setElevatorSchedulingPoints(bool rear, const std::vector<core::Location>& points)
{
    selection_.setElevatorSchedulingPoints(rear, points);
}

void NrvnMapEditorFrmCmdMgr::setRestrictedSchedulingPoints(const std::vector<core::Location>& points)
{
    selection_.setRestrictedSchedulingPoints(points);
}

} // namespace vemo::kairon::pilot_deck
