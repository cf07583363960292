/*
 * Handles one drag from press to request. The press stores its map point in anchor_; drag and
 * release each work the rectangle out again from that anchor and their own event, so no rectangle
 * is kept in between. The drag only redraws the outline, while the release sends the request and
 * takes the workmode off the workspace. Cursor, outline and button are put back in deactivate,
 * which makes the ending the same for a finished drag and for a removal by the command.
 */
#include "tools/relocation/recover_localization_workmode.h"

#include "actions/move_action.h"
#include "host_api/controller/controller.h"
#include "features/motion_planner/action_options.h"
#include "tools/relocation/recover_localization_cmd.h"
#include "tools/relocation/relocation_plugin.h"
#include "host_api/commands/request_follower.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workmodes/uncheck_owner_command.h"
#include "host_api/workspace/i_workspace.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

// The rectangle spanned by the anchor and the pointer, smallest corner first.
core::RectangleF spanned(const MapPoint& anchor, const WorkmodeMouseEvent& event)
{
    // Taking the smaller corner and the difference to the larger keeps width and height from going
    // negative, whichever way the drag runs: anchor (3, 1) and pointer (1, 4) give corner (1, 1),
    // width 2, height 3.
    const float x0 = std::min(anchor.x, event.mapX);
    const float y0 = std::min(anchor.y, event.mapY);
    return {x0, y0, std::max(anchor.x, event.mapX) - x0, std::max(anchor.y, event.mapY) - y0};
}

} // namespace

RecoverLocalizationWorkmode::RecoverLocalizationWorkmode(boost::shared_ptr<RelocationPlugin> plugin)
    : plugin_(std::move(plugin))
{
}

void RecoverLocalizationWorkmode::activate()
{
    // The workspace is asked for on each call, as there is none without a connected robot; the
    // cursor is then left alone.
    if (const auto workspace = plugin_->getWorkspace()) workspace->setCursorShape(WorkspaceCursor::Cross);
}

void RecoverLocalizationWorkmode::deactivate()
{
    // A drag can be cut off before its release, so the outline has to be cleared here as well as
    // in onMouseRelease.
    if (const auto workspace = plugin_->getWorkspace()) {
        workspace->clearOverlayPolylines();
        workspace->setCursorShape(WorkspaceCursor::Arrow);
    }
    // Kept apart from the workspace block, so the button is unchecked even when the workspace has
    // already gone.
    if (const auto context = plugin_->getHostContext())
        uncheckOwnerCommand(*context, RecoverLocalizationCmd::commandId);
}

bool RecoverLocalizationWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    const auto workspace = plugin_->getWorkspace();
    if (!workspace || event.button != WorkmodeMouseButton::Left) return false;
    MapPoint point;
    if (!workspace->screenToMap(QPoint(event.x, event.y), point)) return false;
    anchor_ = point;
    return true;
}

bool RecoverLocalizationWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    const auto workspace = plugin_->getWorkspace();
    // mapX and mapY are used only when mapValid is set, and anchor_ is tested before it is
    // dereferenced.
    if (!workspace || event.button != WorkmodeMouseButton::Left || !anchor_ || !event.mapValid) return false;
    const core::RectangleF area = spanned(*anchor_, event);
    // The corners go round the rectangle, since neighbouring points are joined; swapping two of
    // them would draw crossing diagonals.
    const MapPoint corners[] = {{area.x, area.y},
                                {area.x, area.y + area.height},
                                {area.x + area.width, area.y + area.height},
                                {area.x + area.width, area.y}};
    OverlayPolyline outline{outlineArgb, outlineWidth, {}};
    for (const MapPoint& corner : corners) {
        QPoint pixel;
        // A corner that can't be converted ends the call before the clear below, so the previous
        // outline stays.
        if (!workspace->mapToScreen(corner, pixel)) return false;
        outline.points.push_back(pixel);
    }
    // Repeating the first point closes the outline: four corners make five points.
    outline.points.push_back(outline.points.front());
    // Without the clear, each drag event would add its outline to the earlier ones.
    workspace->clearOverlayPolylines();
    workspace->addOverlayPolyline(outline);
    return true;
}

bool RecoverLocalizationWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    const auto workspace = plugin_->getWorkspace();
    const auto controller = plugin_->getRobotController();
    if (!workspace || !controller || event.button != WorkmodeMouseButton::Left || !anchor_ || !event.mapValid)
        return false;
    workspace->clearOverlayPolylines();
    // The failure callback captures its own copy of this text, so it doesn't depend on this call's
    // locals.
    const QString name = QCoreApplication::translate("RecoverLocalizationWorkmode", "Recover Localization");
    followOperatorAction(plugin_->getSelectedRobotId(), controller, name,
                         controller->recoverLocalization(spanned(*anchor_, event), {}),
                         [name](const std::exception& error) {
                             const FailureText failure = requestFailureText(error);
                             const QString text = QCoreApplication::translate(
                                 "RecoverLocalizationWorkmode", "The robot did not recover its localisation: %1");
                             showWarningMessage(nullptr, name, text.arg(failure.sentence), failure.details);
                         });
    // Done without waiting for the robot's answer, and last, because the workspace may drop its
    // reference to this object; no member is used afterwards.
    workspace->removeWorkmode(workmodeId);
    return true;
}

} // namespace vemo::kairon::pilot_deck
