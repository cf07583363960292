/*
 * Looks services up in the application context by type and walks from them to the robot's
 * controller, id and data. Nothing found is cached, so two calls in a row may differ: hold the
 * pointer one call returned instead of testing with hasRobot and asking again.
 */
#include "host_api/commands/command_environment.h"

#include "host_api/controller/i_robot_controller.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/services/i_robot.h"
#include "host_api/workspace/i_workspace_view.h"
#include "host_api/workspace/i_workspace.h"

namespace vemo::kairon::pilot_deck {

CommandEnvironment::CommandEnvironment(boost::shared_ptr<context::IContext> context) : context_(std::move(context)) {}

bool CommandEnvironment::hasWorkspace() const { return workspaceService() != nullptr; }

bool CommandEnvironment::hasRobot() const { return hasWorkspace() && controller() != nullptr; }

context::IContext::ServicePtr CommandEnvironment::workspaceService() const
{
    return context_->findServiceByType(typeid(IWorkspace));
}

std::shared_ptr<IRobotController> CommandEnvironment::controller() const
{
    const boost::shared_ptr<IWorkspace> found = workspace();
    return found ? found->selectedRobotController() : nullptr;
}

boost::shared_ptr<IRobot> CommandEnvironment::robot() const
{
    const boost::shared_ptr<IRobotManager> robots = find<IRobotManager>();
    return robots ? robots->getSelectedRobot() : nullptr;
}

std::string CommandEnvironment::robotId() const
{
    const boost::shared_ptr<IRobot> selected = robot();
    return selected ? selected->getId() : std::string();
}

IRobotData* CommandEnvironment::robotData() const
{
    // The result is a raw pointer, and found lets go of the workspace on return. This call keeps
    // nothing alive for the caller, so use the data at once and don't store it.
    const boost::shared_ptr<IWorkspace> found = workspace();
    IWorkspaceView* view = found ? found->mapView() : nullptr;
    return view ? view->robotData() : nullptr;
}

} // namespace vemo::kairon::pilot_deck
