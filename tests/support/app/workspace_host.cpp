/*
 * Wires a context, fake robots, view and shell into a running workspace, and turns wheel deltas
 * into Qt events for the shared routing code.
 */
#include "workspace_host.h"

#include "workmodes/host_workmode_catalogue.h"
#include "workspace/wheel_zoom.h"

#include <QWheelEvent>

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck::test {

WorkspaceHost::WorkspaceHost()
{
    context->addService(robots);
    context->startService(robots);
    // The view gets its robot data before the workspace is created around that view.
    view.setRobotData(&robots->robotData());
    workspace = WorkspaceService::create(&view, &shell, context, HostWorkmodeCatalogue::create());
    context->addService(workspace);
    context->startService(workspace);
}

WorkspaceHost::~WorkspaceHost()
{
    // Members die in reverse order, context last, so services go while view and shell still exist.
    context->removeAllServices();
}

void WorkspaceHost::wheel(int delta, QPoint at)
{
    const QPointF position(at);
    const QWheelEvent event(position, position, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
    routeWheel(view, workspace.get(), event);
}

} // namespace vemo::kairon::pilot_deck::test
