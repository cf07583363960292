#include "workspace/workspace_service.h"

#include "context/application_context.h"
#include "host_api/controller/controller.h"
#include "host_api/robots/i_robot_manager.h"
#include "robots/robot.h"
#include "services/history_mgr.h"
#include "workspace/i_main_window_shell.h"
#include "host_api/workspace/i_workspace_view.h"

#include <boost/make_shared.hpp>
#include <QWidget>

#include <algorithm>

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

bool WorkspaceService::onStart()
{
    pushWorkmode(createDefaultWorkmode());
    return true;
}

void WorkspaceService::pushWorkmode(const boost::shared_ptr<IWorkmode>& workmode)
{
    // A factory that cannot build its workmode yet gives null; pushing it is a no-op, not a crash.
    if (!workmode) return;
    if (!stack_.empty() && workmode->id() == stack_.front()->id()) return;
    stack_.push_front(workmode);
    workmode->activate();
}

void WorkspaceService::removeWorkmode(const std::string& id)
{
    const WorkmodePtr found = findWorkmode(id);
    if (!found) return;
    popToWorkmode(found);
    popWorkmode();
}

void WorkspaceService::popWorkmode()
{
    if (!stack_.empty()) dropTop();
}

void WorkspaceService::popToWorkmode(const boost::shared_ptr<IWorkmode>& workmode)
{
    while (!stack_.empty() && stack_.front() != workmode) dropTop();
}

void WorkspaceService::dropTop()
{
    const WorkmodePtr top = stack_.front();
    top->deactivate();
    const auto position = std::find(stack_.begin(), stack_.end(), top);
    if (position != stack_.end()) stack_.erase(position);
}

boost::shared_ptr<IWorkmode> WorkspaceService::findWorkmode(const std::string& id)
{
    for (const WorkmodePtr& workmode : stack_) {
        if (workmode->id() == id) return workmode;
    }
    return nullptr;
}

boost::shared_ptr<IWorkmode> WorkspaceService::currentWorkmode()
{
    return stack_.empty() ? nullptr : stack_.front();
}

void WorkspaceService::resetWorkmodes()
{
    while (!stack_.empty()) dropTop();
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

bool WorkspaceService::screenToMap(const QPoint& widget, MapPoint& map)
{
    float point[2] = {0, 0};
    if (!view_->screenToMap(widget.x(), widget.y(), point)) return false;
    map = MapPoint{point[0], point[1]};
    return true;
}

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

boost::shared_ptr<Robot> WorkspaceService::selectedRobot()
{
    const auto manager = boost::dynamic_pointer_cast<IRobotManager>(context_->findServiceByType(typeid(IRobotManager)));
    if (!manager) return nullptr;
    return boost::dynamic_pointer_cast<Robot>(manager->getSelectedRobot());
}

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

boost::shared_ptr<IWorkmode> WorkspaceService::createDefaultWorkmode()
{
    return workmodes_->createDefaultWorkmode(shared_from_this());
}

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

void WorkspaceService::changeEraserSize(bool grow)
{
    const float size = grow ? eraserSize_ + 0.1f : eraserSize_ - 0.1f;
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

} // namespace vemo::kairon::pilot_deck
