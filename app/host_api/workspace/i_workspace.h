// The interaction state of the connected robot's map view as commands, layers
// and plug-ins find it in the application context: the workmode stack, the host
// workmode factories, view geometry, the line selection, overlay shapes, the
// selected areas and the cursor. Registered only while a robot is connected.
// Plug-ins call it by slot position: the order is binding, append only. GUI thread.
#pragma once

#include "core/line.h"
#include "features/artifact_provider/rectangle_area.h"
#include "host_api/workmodes/i_create_box_workmode.h"
#include "host_api/workmodes/i_create_line_workmode.h"
#include "host_api/workmodes/i_create_lines_workmode.h"
#include "host_api/workmodes/i_move_rectangle_workmode.h"
#include "host_api/workmodes/i_move_workmode.h"
#include "host_api/workmodes/i_select_rectangle_workmode.h"
#include "host_api/workmodes/i_select_workmode.h"
#include "host_api/workmodes/i_workmode.h"
#include "host_api/workspace/map_point.h"
#include "host_api/workspace/overlay_polyline.h"
#include "host_api/workspace/overlay_rect.h"
#include "host_api/workspace/workspace_cursor.h"

#include <boost/shared_ptr.hpp>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMouseEvent;
class QWheelEvent;

namespace vemo::kairon::pilot_deck {

class IHistoryManager;
class IRobotController;
class IWorkspaceView;
class Robot;

class IWorkspace {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    virtual ~IWorkspace();

    virtual boost::shared_ptr<IHistoryManager> historyManager() = 0;

    // Pushes and activates, unless the top has the same id; the one below stays active. Null is ignored.
    virtual void pushWorkmode(const boost::shared_ptr<IWorkmode>& workmode) = 0;
    // Deactivates and drops everything above the topmost workmode with that id, then it.
    virtual void removeWorkmode(const std::string& id) = 0;
    virtual void popWorkmode() = 0;
    // Deactivates and drops until that very object is the top; a stranger empties the stack.
    virtual void popToWorkmode(const boost::shared_ptr<IWorkmode>& workmode) = 0;
    // The topmost with that id; null when none.
    virtual boost::shared_ptr<IWorkmode> findWorkmode(const std::string& id) = 0;
    // Null on an empty stack.
    virtual boost::shared_ptr<IWorkmode> currentWorkmode() = 0;
    // Deactivates and drops all, then pushes a fresh default workmode.
    virtual void resetWorkmodes() = 0;

    // 1 at zoom level 0, larger when zoomed in.
    virtual float viewZoom() = 0;
    virtual QSize viewSize() = 0;
    // False when the view finds no map point; out is then meaningless.
    virtual bool screenToMap(const QPoint& widget, MapPoint& map) = 0;
    // Rounds each coordinate by adding 0.5 and truncating toward zero; false leaves out untouched.
    virtual bool mapToScreen(const MapPoint& map, QPoint& widget) = 0;
    virtual QPoint mapToGlobal(const QPoint& widget) = 0;
    // Null without a robot manager, a selected robot, or when it is no Robot.
    virtual boost::shared_ptr<Robot> selectedRobot() = 0;

    // The factories construct and never push; owner is the asking command's id.
    virtual boost::shared_ptr<IWorkmode> createDefaultWorkmode() = 0;
    virtual boost::shared_ptr<ICreateLineWorkmode> createCreateLineWorkmode(const std::string& owner) = 0;
    virtual boost::shared_ptr<ICreateLinesWorkmode> createCreateRectangleWorkmode(const std::string& owner) = 0;
    virtual boost::shared_ptr<ICreateLinesWorkmode> createCreateCurveWorkmode(const std::string& owner) = 0;
    virtual boost::shared_ptr<ICreateBoxWorkmode> createCreateBoxWorkmode(const std::string& owner) = 0;
    virtual boost::shared_ptr<ISelectWorkmode> createSelectWorkmode() = 0;
    virtual boost::shared_ptr<ISelectRectangleWorkmode> createSelectRectangleAreaWorkmode(
        const std::string& owner) = 0;
    virtual boost::shared_ptr<IMoveRectangleWorkmode> createMoveRectangleAreaWorkmode(const std::string& owner) = 0;
    virtual boost::shared_ptr<IMoveWorkmode> createMoveWorkmode() = 0;

    // Each of these four marks the view's overlay dirty.
    virtual void addOverlayRect(const OverlayRect& rect) = 0;
    virtual void clearOverlayRects() = 0;
    virtual void addOverlayPolyline(const OverlayPolyline& polyline) = 0;
    virtual void clearOverlayPolylines() = 0;

    // A line of that kind and id already selected is not added again; with
    // toggle it is deselected instead. Lines with id 0 are always added.
    virtual void addSelection(core::Line line, int32_t kind, uint32_t argb, bool toggle) = 0;
    // The first entry of that kind and line id.
    virtual void removeSelection(int32_t kind, int32_t lineId) = 0;
    // In entry order.
    virtual std::vector<core::Line> selectionOfKind(int32_t kind) = 0;
    virtual void clearSelection() = 0;
    // Re-binds the kind's entries to the robot's current lines (SelectionKind):
    // vanished ids are matched again by geometry, unmatched entries dropped.
    virtual void refreshSelection(int32_t kind) = 0;

    virtual void setCursorShape(WorkspaceCursor cursor) = 0;
    // Arrow for any shape outside the table, the pixmap cross included.
    virtual WorkspaceCursor cursorShape() = 0;

    // Usage is the area's ArtifactUsage value; marks the overlay dirty.
    virtual void addAreaItem(int32_t usage, const RectangleArea& area) = 0;
    // Appends to out without emptying it.
    virtual void areaItemsOfKind(int32_t usage, std::vector<RectangleArea>& out) = 0;
    // Re-binds the usage's areas to the robot's current ones, as refreshSelection does.
    virtual void refreshAreaItems(int32_t usage) = 0;
    // The first stored area with that id, of any usage.
    virtual void removeAreaItem(const RectangleArea& area) = 0;
    // Marks the overlay dirty.
    virtual void clearAreaItems() = 0;

    // The map view's mouse and wheel events, top workmode first; true when a
    // workmode took the event. A wheel turn that none takes is the view's to zoom.
    virtual bool dispatchMousePress(const QMouseEvent& event) = 0;
    virtual bool dispatchMouseRelease(const QMouseEvent& event) = 0;
    virtual bool dispatchMouseMove(const QMouseEvent& event) = 0;
    virtual bool dispatchWheel(const QWheelEvent& event) = 0;

    // Null without a selected robot or before its controller is set.
    virtual std::shared_ptr<IRobotController> selectedRobotController() = 0;
    // The map view the workspace serves, not owned; null where there is none.
    virtual IWorkspaceView* mapView() const = 0;
};

} // namespace vemo::kairon::pilot_deck
