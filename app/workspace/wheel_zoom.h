// The map view's wheel rule: the workspace's stack gets the turn first; when no
// workmode takes it, or no workspace exists, the view zooms by the turn's
// notches, delta / 120 rounded half up (240 zooms in 2 steps, -120 out 1).
// GUI thread.
#pragma once

class QWheelEvent;

namespace vemo::kairon::pilot_deck {

class IWorkspaceView;
class WorkspaceService;

int wheelZoomSteps(int delta);
// workspace may be null.
void routeWheel(IWorkspaceView& view, WorkspaceService* workspace, const QWheelEvent& event);

} // namespace vemo::kairon::pilot_deck
