// The host around a plug-in's map view, for plug-in tests over the host API: a
// context of the test's own with the fake robot manager, the fake map view
// showing the manager's robot data, and the fake workspace over that view and
// that context, each added and started, and the mouse over that view. GUI
// thread.
#pragma once

#include "context/application_context.h"
#include "fake_robot_manager.h"
#include "fake_workspace.h"
#include "fake_workspace_view.h"
#include "workspace_mouse.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck::test {

struct FakeWorkspaceHost : WorkspaceMouse {
    FakeWorkspaceHost();
    ~FakeWorkspaceHost() override;

    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    FakeWorkspaceView view;
    boost::shared_ptr<FakeWorkspace> workspace = boost::make_shared<FakeWorkspace>(&view, nullptr, context);

protected:
    IWorkspace& mouseTarget() override { return *workspace; }
};

} // namespace vemo::kairon::pilot_deck::test
