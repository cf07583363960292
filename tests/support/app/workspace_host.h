// The application's services around one started workspace, for tests of the
// workspace, workmodes, commands and plug-in features: a context of the test's
// own with the fake robot manager, the fake map view showing the manager's
// robot data, the stub main window, and the workspace added and started (a
// default workmode on its stack), and the mouse over its map view. GUI thread.
#pragma once

#include "context/application_context.h"
#include "fake_robot_manager.h"
#include "fake_workspace_view.h"
#include "stub_main_window_shell.h"
#include "workspace_mouse.h"
#include "workspace/workspace_service.h"

#include <QPoint>

namespace vemo::kairon::pilot_deck::test {

struct WorkspaceHost : WorkspaceMouse {
    WorkspaceHost();
    ~WorkspaceHost() override;

    // As the map view's wheel handler routes it: unhandled turns zoom the view.
    void wheel(int delta, QPoint at = QPoint(0, 0));

    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    FakeWorkspaceView view;
    StubMainWindowShell shell;
    boost::shared_ptr<WorkspaceService> workspace;

protected:
    IWorkspace& mouseTarget() override { return *workspace; }
};

} // namespace vemo::kairon::pilot_deck::test
