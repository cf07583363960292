/*
 * Converts wheel turns to zoom steps and applies them when the workspace leaves the event untaken.
 */
#include "workspace/wheel_zoom.h"

#include "host_api/workspace/i_workspace_view.h"
#include "workspace/workspace_service.h"

#include <QWheelEvent>

#include <cmath>

namespace vemo::kairon::pilot_deck {

int wheelZoomSteps(int delta)
{
    // floor rounds negative halves up too: 60 gives 1, -60 gives 0, -180 gives -1.
    return static_cast<int>(std::floor(delta / 120.0 + 0.5));
}

void routeWheel(IWorkspaceView& view, WorkspaceService* workspace, const QWheelEvent& event)
{
    if (workspace && workspace->dispatchWheel(event)) return;
    view.zoomBy(wheelZoomSteps(event.angleDelta().y()));
}

} // namespace vemo::kairon::pilot_deck
