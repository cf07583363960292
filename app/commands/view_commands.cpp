/*
 * Supplies the toolbar rows of the camera toggles and zoom buttons, and the zoom step itself. The
 * toggles take their behaviour from WorkmodeToggleCommand, and both zoom buttons share one execute
 * that differs only in the sign of its step.
 */
#include "commands/view_commands.h"

#include "host_api/workspace/i_workspace_view.h"

namespace vemo::kairon::pilot_deck {
namespace {

// The id is taken from the workmode's ownerId, so the command and its workmode cannot drift apart.
const CommandRow cameraRotateRow = mapRow(CameraRotateWorkmode::ownerId, "Camera Rotate", "Camera Rotate",
                                          ":/NrvnPilotDeck/res/CameraRotate.png", 41, 11);
const CommandRow cameraTranslateRow = mapRow(CameraTranslateWorkmode::ownerId, "Camera Translate",
                                             "Camera Translate", ":/NrvnPilotDeck/res/CameraTranslate.png", 31, 11);
const CommandRow zoomInRow = mapRow("com.norvane.kairon.pilot_deck.command_zoomin", "Zoom In", "Zoom In",
                                    ":/NrvnPilotDeck/res/ZoomIn.png", 11, 14);
const CommandRow zoomOutRow = mapRow("com.norvane.kairon.pilot_deck.command_zoomout", "Zoom Out", "Zoom Out",
                                     ":/NrvnPilotDeck/res/ZoomOut.png", 11, 13);

} // namespace

CameraRotateCommand::CameraRotateCommand(CommandContextPtr context)
    : WorkmodeToggleCommand(cameraRotateRow, std::move(context))
{
}

CameraTranslateCommand::CameraTranslateCommand(CommandContextPtr context)
    : WorkmodeToggleCommand(cameraTranslateRow, std::move(context))
{
}

template <class T>
int ZoomCommand<T>::execute(boost::shared_ptr<IHistoryManager>)
{
    const boost::shared_ptr<WorkspaceService> workspace = this->environment().template workspace<WorkspaceService>();
    if (!workspace) return 1;
    // The step is 1 for zooming in and -1 for zooming out.
    workspace->mapView()->zoomBy(step_);
    return 0;
}

// Execute is defined in this source file, so both zoom commands must be instantiated here to link.
template class ZoomCommand<ZoomInCommand>;
template class ZoomCommand<ZoomOutCommand>;

ZoomInCommand::ZoomInCommand(CommandContextPtr context) : ZoomCommand(zoomInRow, 1, std::move(context)) {}

ZoomOutCommand::ZoomOutCommand(CommandContextPtr context) : ZoomCommand(zoomOutRow, -1, std::move(context)) {}

} // namespace vemo::kairon::pilot_deck
