#include "map_editor/live_robot.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "host_api/controller/i_robot_controller.h"
#include "workspace/i_main_window_shell.h"

namespace vemo::kairon::pilot_deck {

bool liveRobotAnswers(IMainWindowShell* shell)
{
    if (shell == nullptr || !shell->selectedRobot()) return false;
    const auto controller = shell->selectedRobotController();
    const NrvnRobotClientDataModel* live = shell->liveDataModel();
    return controller && controller->isConnected() && live != nullptr && live->isStatusKnown();
}

} // namespace vemo::kairon::pilot_deck
