// The application's services around one started workspace, for tests of the
// workspace, workmodes, commands and plug-in features: a context of the test's
// own with the fake robot manager, the fake map view showing the manager's
// robot data, the stub main window, and the workspace added and started (a
// default workmode on its stack). The mouse helpers build the toolkit events
// the map view hands on. GUI thread.
#pragma once

#include "context/application_context.h"
#include "fake_robot_manager.h"
#include "fake_workspace_view.h"
#include "stub_main_window_shell.h"
#include "workspace/workspace_service.h"

#include <QPoint>

namespace vemo::kairon::pilot_deck::test {

struct WorkspaceHost {
    WorkspaceHost();
    ~WorkspaceHost();

    bool press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool release(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // held: the buttons the toolkit reports; the workspace keeps its own account.
    bool move(QPoint to, Qt::MouseButtons held = Qt::NoButton);
    // As the map view's wheel handler routes it: unhandled turns zoom the view.
    void wheel(int delta, QPoint at = QPoint(0, 0));
    // A press and a release at one pixel.
    bool click(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    FakeWorkspaceView view;
    StubMainWindowShell shell;
    boost::shared_ptr<WorkspaceService> workspace;
};

} // namespace vemo::kairon::pilot_deck::test
