/*
 * Wires the fakes in dependency order: the robot manager is started and the view has its robot
 * data before the workspace starts.
 */
#include "fake_workspace_host.h"

namespace vemo::kairon::pilot_deck::test {

FakeWorkspaceHost::FakeWorkspaceHost()
{
    context->addService(robots);
    context->startService(robots);
    view.setRobotData(&robots->robotData());
    context->addService(workspace);
    context->startService(workspace);
}

FakeWorkspaceHost::~FakeWorkspaceHost()
{
    context->removeAllServices();
}

} // namespace vemo::kairon::pilot_deck::test
