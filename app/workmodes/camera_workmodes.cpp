/*
 * Maps a left drag to one camera call on the map view. The shared base holds a pointer to the
 * view's method, and each subclass supplies its own method and owner command.
 */
#include "workmodes/camera_workmodes.h"

#include "host_api/workmodes/uncheck_owner_command.h"
#include "workmodes/i_workmode_workspace.h"

namespace vemo::kairon::pilot_deck {

// Only the ownerId pointer is kept, so its text must outlive the workmode; the subclasses pass
// static constants.
CameraWorkmode::CameraWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, CameraMove move,
                               const char* ownerId)
    : workspace_(workspace), move_(move), ownerId_(ownerId)
{
}

void CameraWorkmode::deactivate()
{
    // With the workspace already gone, the uncheck is skipped.
    if (const auto workspace = workspace_.lock()) uncheckOwnerCommand(*workspace->context(), ownerId_);
}

bool CameraWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = workspace_.lock();
    if (!workspace) return false;
    (workspace->mapView()->*move_)(event.previousX, event.previousY, event.x, event.y);
    return true;
}

CameraRotateWorkmode::CameraRotateWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace)
    : CameraWorkmode(workspace, &IWorkspaceView::rotateCamera, ownerId)
{
}

CameraTranslateWorkmode::CameraTranslateWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace)
    : CameraWorkmode(workspace, &IWorkspaceView::translateCamera, ownerId)
{
}

} // namespace vemo::kairon::pilot_deck
