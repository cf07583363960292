/*
 * Keeps the working state behind the map view: the workmode stack, overlay shapes, selected lines,
 * area items, eraser size and cursor. Mouse and wheel events enter through the dispatch methods,
 * which pass them with the stack to one mouse handler and return whether they were taken. New
 * workmodes come from the catalogue and receive a shared pointer to this service, so a shared_ptr
 * must own it before they are created. Robot data is read from the view at the time of each
 * refresh, not stored here. The view and the catalogue are used without null checks.
 */
#include "workspace/workspace_service.h"

#include "context/application_context.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/robots/robot.h"
#include "host_api/workspace/i_workspace_view.h"
#include "services/history_mgr.h"
#include "workmodes/selection_kind.h"
#include "workspace/i_main_window_shell.h"

#include <boost/make_shared.hpp>

#include <QWidget>

#include <algorithm>
#include <vector>

namespace vemo::kairon::pilot_deck {

boost::shared_ptr<WorkspaceService> WorkspaceService::create(IWorkspaceView* view, IMainWindowShell* shell,
                                                             boost::shared_ptr<context::IContext> context,
                                                             std::shared_ptr<const IWorkmodeCatalogue> workmodes)
{
    return boost::make_shared<WorkspaceService>(view, shell,
                                                context ? std::move(context) : context::getApplicationContext(),
                                                std::move(workmodes));
}

WorkspaceService::WorkspaceService(IWorkspaceView* view, IMainWindowShell* shell,
                                   boost::shared_ptr<context::IContext> context,
                                   std::shared_ptr<const IWorkmodeCatalogue> workmodes)
    : view_(view), shell_(shell), context_(std::move(context)), workmodes_(std::move(workmodes)),
      history_(HistoryMgr::create())
{
    addProvide(typeid(IWorkspace));
    addProvide(typeid(ILineSelection));
}

// The workmodes still on the stack are released without deactivate.
WorkspaceService::~WorkspaceService() = default;

// The default workmode is pushed here and not in the constructor, because creating it calls
// shared_from_this(), which fails until a shared_ptr owns the object.
bool WorkspaceService::onStart()
{
    pushWorkmode(createDefaultWorkmode());
    return true;
}

void WorkspaceService::pushWorkmode(const boost::shared_ptr<IWorkmode>& workmode)
{
    stack_.push(workmode);
}

void WorkspaceService::removeWorkmode(const std::string& id)
{
    stack_.remove(id);
}

void WorkspaceService::popWorkmode()
{
    stack_.pop();
}

void WorkspaceService::popToWorkmode(const boost::shared_ptr<IWorkmode>& workmode)
{
    stack_.popTo(workmode);
}

boost::shared_ptr<IWorkmode> WorkspaceService::findWorkmode(const std::string& id)
{
    return stack_.find(id);
}

boost::shared_ptr<IWorkmode> WorkspaceService::currentWorkmode()
{
    return stack_.top();
}

// Drops the whole stack and starts again with a newly created default workmode, the same state
// that onStart sets up. The stack is empty between the two steps.
void WorkspaceService::resetWorkmodes()
{
    stack_.clear();
    pushWorkmode(createDefaultWorkmode());
}

float WorkspaceService::viewZoom()
{
    return view_->zoomFactor();
}

QSize WorkspaceService::viewSize()
{
    return view_->viewWidget()->size();
}

// Returns false and leaves map as it was when the view cannot project the point, so the caller
// must test the result before using it.
bool WorkspaceService::screenToMap(const QPoint& widget, MapPoint& map)
{
    float point[2] = {0, 0};
    if (!view_->screenToMap(widget.x(), widget.y(), point)) return false;
    map = MapPoint{point[0], point[1]};
    return true;
}

// On failure widget keeps its old value. On success 3.7 becomes 4, while -3.7 becomes -3.
bool WorkspaceService::mapToScreen(const MapPoint& map, QPoint& widget)
{
    const float point[2] = {map.x, map.y};
    QPointF projected;
    if (!view_->mapToScreen(projected, point)) return false;
    // Adds 0.5 and truncates toward zero, negative coordinates too.
    widget = QPoint(static_cast<int>(projected.x() + 0.5), static_cast<int>(projected.y() + 0.5));
    return true;
}

QPoint WorkspaceService::mapToGlobal(const QPoint& widget)
{
    return view_->viewWidget()->mapToGlobal(widget);
}

// Looks the manager up on every call, so one registered after this service is found as well. Null
// means no manager, no selection, or a selected robot that is not of the Robot class.
boost::shared_ptr<Robot> WorkspaceService::selectedRobot()
{
    const auto manager = boost::dynamic_pointer_cast<IRobotManager>(context_->findServiceByType(typeid(IRobotManager)));
    if (!manager) return nullptr;
    return boost::dynamic_pointer_cast<Robot>(manager->getSelectedRobot());
}

// Passes on the missing robot as a null controller; callers need to check the result.
std::shared_ptr<IRobotController> WorkspaceService::selectedRobotController()
{
    const boost::shared_ptr<Robot> robot = selectedRobot();
    if (!robot) return nullptr;
    return robot->getController();
}

IWorkmodeShell* WorkspaceService::workmodeShell() const
{
    return shell_;
}

// Like the other create methods, this only builds the workmode; it takes part in event handling
// once it is pushed onto the stack.
boost::shared_ptr<IWorkmode> WorkspaceService::createDefaultWorkmode()
{
    return workmodes_->createDefaultWorkmode(shared_from_this());
}

// owner is handed through to the catalogue unchanged, here and in the other factories that take
// it.
boost::shared_ptr<ICreateLineWorkmode> WorkspaceService::createCreateLineWorkmode(const std::string& owner)
{
    return workmodes_->createCreateLineWorkmode(shared_from_this(), owner);
}

boost::shared_ptr<ICreateLinesWorkmode> WorkspaceService::createCreateRectangleWorkmode(const std::string& owner)
{
    return workmodes_->createCreateRectangleWorkmode(shared_from_this(), owner);
}

boost::shared_ptr<ICreateLinesWorkmode> WorkspaceService::createCreateCurveWorkmode(const std::string& owner)
{
    return workmodes_->createCreateCurveWorkmode(shared_from_this(), owner);
}

boost::shared_ptr<ICreateBoxWorkmode> WorkspaceService::createCreateBoxWorkmode(const std::string& owner)
{
    return workmodes_->createCreateBoxWorkmode(shared_from_this(), owner);
}

boost::shared_ptr<ISelectWorkmode> WorkspaceService::createSelectWorkmode()
{
    return workmodes_->createSelectWorkmode(shared_from_this());
}

boost::shared_ptr<ISelectRectangleWorkmode> WorkspaceService::createSelectRectangleAreaWorkmode(
    const std::string& owner)
{
    return workmodes_->createSelectRectangleAreaWorkmode(shared_from_this(), owner);
}

boost::shared_ptr<IMoveRectangleWorkmode> WorkspaceService::createMoveRectangleAreaWorkmode(const std::string& owner)
{
    return workmodes_->createMoveRectangleAreaWorkmode(shared_from_this(), owner);
}

boost::shared_ptr<IMoveWorkmode> WorkspaceService::createMoveWorkmode()
{
    return workmodes_->createMoveWorkmode(shared_from_this());
}

// Moves the size one step of 0.1 and hands this service to the catalogue to apply it, even when
// the limit left the size unchanged.
void WorkspaceService::changeEraserSize(bool grow)
{
    const float size = grow ? eraserSize_ + 0.1f : eraserSize_ - 0.1f;
    // Keeps the size within 0.1 to 1.0: growing from 0.95 gives 1.05 and is cut to 1.0, shrinking
    // from 0.15 gives 0.05 and is raised to 0.1.
    eraserSize_ = size <= 0.1f ? 0.1f : size >= 1.0f ? 1.0f : size;
    workmodes_->applyEraserSize(*this);
}

void WorkspaceService::setCursorShape(WorkspaceCursor cursor)
{
    cursor_.set(*view_->viewWidget(), cursor);
}

WorkspaceCursor WorkspaceService::cursorShape()
{
    return ViewCursor::of(*view_->viewWidget());
}

bool WorkspaceService::dispatchMousePress(const QMouseEvent& event)
{
    return mouse_.press(stack_, event);
}

bool WorkspaceService::dispatchMouseRelease(const QMouseEvent& event)
{
    return mouse_.release(stack_, event);
}

bool WorkspaceService::dispatchMouseMove(const QMouseEvent& event)
{
    return mouse_.move(stack_, event);
}

// routeWheel depends on this result: false makes the view zoom, so a workmode that uses the wheel
// has to report it as taken.
bool WorkspaceService::dispatchWheel(const QWheelEvent& event)
{
    return mouse_.wheel(stack_, event);
}

// The shape is stored first and the view's overlay marked afterwards, so a view that reacts to the
// mark at once already finds the new shape. The other overlay methods keep the same order.
void WorkspaceService::addOverlayRect(const OverlayRect& rect)
{
    overlay_.addRect(rect);
    view_->markOverlayDirty();
}

void WorkspaceService::clearOverlayRects()
{
    overlay_.clearRects();
    view_->markOverlayDirty();
}

void WorkspaceService::addOverlayPolyline(const OverlayPolyline& polyline)
{
    overlay_.addPolyline(polyline);
    view_->markOverlayDirty();
}

void WorkspaceService::clearOverlayPolylines()
{
    overlay_.clearPolylines();
    view_->markOverlayDirty();
}

// Selected lines are kept apart from the overlay shapes; they show through selectionColour, which
// answers from the same store by kind and line id.
void WorkspaceService::addSelection(core::Line line, int32_t kind, uint32_t argb, bool toggle)
{
    selection_.add(line, kind, argb, toggle);
}

void WorkspaceService::removeSelection(int32_t kind, int32_t lineId)
{
    selection_.remove(kind, lineId);
}

std::vector<core::Line> WorkspaceService::selectionOfKind(int32_t kind)
{
    return selection_.ofKind(kind);
}

void WorkspaceService::clearSelection()
{
    selection_.clear();
}

// Hands the selection the lines that the robot data holds now for this kind, so both sides must
// use the same kind value. Without robot data the list passed is empty.
void WorkspaceService::refreshSelection(int32_t kind)
{
    selection_.refresh(kind, currentLines(kind));
}

const std::vector<core::Line>& WorkspaceService::currentLines(int32_t kind) const
{
    // The method returns a reference, so the empty result must outlive the call; a local vector
    // would be gone by then. It serves both missing robot data and kinds other than walls and
    // tracks.
    static const std::vector<core::Line> none;
    const IRobotData* data = view_->robotData();
    if (!data) return none;
    if (kind == SelectionKind::Walls) return data->getVirtualWalls();
    if (kind == SelectionKind::Tracks) return data->getVirtualTracks();
    return none;
}

uint32_t WorkspaceService::selectionColour(int32_t kind, int32_t lineId) const
{
    return selection_.colour(kind, lineId);
}

void WorkspaceService::addAreaItem(int32_t usage, const RectangleArea& area)
{
    areas_.add(usage, area);
    view_->markOverlayDirty();
}

void WorkspaceService::areaItemsOfKind(int32_t usage, std::vector<RectangleArea>& out)
{
    areas_.appendOfKind(usage, out);
}

void WorkspaceService::refreshAreaItems(int32_t usage)
{
    const IRobotData* data = view_->robotData();
    // The conditional yields a vector by value, so missing robot data becomes an empty list
    // instead of a null access.
    areas_.refresh(usage, data ? data->getRectangleAreas(usage) : std::vector<RectangleArea>());
}

void WorkspaceService::removeAreaItem(const RectangleArea& area)
{
    // Only the id decides what is removed; the caller's other area fields are not looked at.
    areas_.remove(area.id);
}

void WorkspaceService::clearAreaItems()
{
    areas_.clear();
    view_->markOverlayDirty();
}

} // namespace vemo::kairon::pilot_deck
