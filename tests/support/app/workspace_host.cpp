#include "workspace_host.h"

#include "workmodes/host_workmode_catalogue.h"
#include "workspace/wheel_zoom.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck::test {

namespace {

QMouseEvent mouseEvent(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at,
                       Qt::KeyboardModifiers modifiers)
{
    return QMouseEvent(type, QPointF{at}, button, held, modifiers);
}

} // namespace

WorkspaceHost::WorkspaceHost()
{
    context->addService(robots);
    context->startService(robots);
    view.setRobotData(&robots->robotData());
    workspace = WorkspaceService::create(&view, &shell, context, HostWorkmodeCatalogue::create());
    context->addService(workspace);
    context->startService(workspace);
}

WorkspaceHost::~WorkspaceHost()
{
    context->removeAllServices();
}

bool WorkspaceHost::press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers)
{
    return workspace->dispatchMousePress(mouseEvent(QEvent::MouseButtonPress, button, button, at, modifiers));
}

bool WorkspaceHost::release(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers)
{
    return workspace->dispatchMouseRelease(mouseEvent(QEvent::MouseButtonRelease, button, Qt::NoButton, at, modifiers));
}

bool WorkspaceHost::move(QPoint to, Qt::MouseButtons held)
{
    return workspace->dispatchMouseMove(mouseEvent(QEvent::MouseMove, Qt::NoButton, held, to, Qt::NoModifier));
}

void WorkspaceHost::wheel(int delta, QPoint at)
{
    const QPointF position(at);
    const QWheelEvent event(position, position, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
    routeWheel(view, workspace.get(), event);
}

bool WorkspaceHost::click(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers)
{
    press(button, at, modifiers);
    return release(button, at, modifiers);
}

} // namespace vemo::kairon::pilot_deck::test
