/*
 * Runs the camera and zoom commands against the fixture's workspace and view. A camera command
 * counts as checked while its workmode is on the stack, so the tests compare isChecked() with the
 * stack itself. Zoom commands leave their trace in the view's list of steps. With a bare context
 * every command must refuse with 1.
 */
#include "commands/view_commands.h"

#include "host_command_fixture.h"
#include "support/app/recording_workmode.h"
#include "workmodes/default_workmode.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

struct ViewCommandsTest : HostCommandFixture {
    bool onStack(const char* id) { return host.workspace->findWorkmode(id) != nullptr; }

    boost::shared_ptr<CameraRotateCommand> rotate = make<CameraRotateCommand>();
    boost::shared_ptr<CameraTranslateCommand> translate = make<CameraTranslateCommand>();
};

TEST_F(ViewCommandsTest, the_camera_commands_uncheck_each_other_through_the_stack_reset)
{
    EXPECT_EQ(run(*translate), 0);
    EXPECT_TRUE(translate->isChecked());
    EXPECT_TRUE(onStack(CameraTranslateWorkmode::workmodeId));

    EXPECT_EQ(run(*rotate), 0);
    EXPECT_TRUE(rotate->isChecked());
    // Nothing unchecks translate directly: running rotate took its workmode off the stack.
    EXPECT_FALSE(translate->isChecked());
    EXPECT_FALSE(onStack(CameraTranslateWorkmode::workmodeId));
    EXPECT_EQ(host.workspace->currentWorkmode()->id(), CameraRotateWorkmode::workmodeId);
    EXPECT_EQ(managerCalls("updateCommands"), 1u);
}

TEST_F(ViewCommandsTest, a_checked_camera_command_removes_its_workmode_and_what_lies_above_it)
{
    run(*rotate);
    const auto above = boost::make_shared<RecordingWorkmode>("above");
    host.workspace->pushWorkmode(above);
    // The second run finds rotate's workmode beneath the recording one, so both have to go. The
    // single deactivation shows the upper one was properly ended, and the default workmode is left
    // on top.
    EXPECT_EQ(run(*rotate), 0);
    EXPECT_FALSE(rotate->isChecked());
    EXPECT_EQ(above->deactivations(), 1);
    EXPECT_EQ(host.workspace->currentWorkmode()->id(), DefaultWorkmode::workmodeId);
}

TEST_F(ViewCommandsTest, the_zoom_buttons_ask_the_view_for_one_step_each)
{
    const auto in = make<ZoomInCommand>();
    const auto out = make<ZoomOutCommand>();
    EXPECT_EQ(run(*in), 0);
    EXPECT_EQ(run(*out), 0);
    EXPECT_EQ(run(*in), 0);
    EXPECT_EQ(host.view.zoomSteps(), (std::vector<int>{1, -1, 1}));
}

TEST_F(ViewCommandsTest, without_a_workspace_the_buttons_are_hidden_and_do_nothing)
{
    const auto context = bare();
    for (const boost::shared_ptr<ICommand>& command : std::vector<boost::shared_ptr<ICommand>>{
             boost::make_shared<CameraRotateCommand>(context), boost::make_shared<CameraTranslateCommand>(context),
             boost::make_shared<ZoomInCommand>(context), boost::make_shared<ZoomOutCommand>(context)}) {
        SCOPED_TRACE(command->getId());
        EXPECT_FALSE(command->isEnabled());
        EXPECT_EQ(run(*command), 1);
        // Asked after the refused run, so a command that turned checked despite returning 1 would
        // show.
        EXPECT_FALSE(command->isChecked());
    }
    EXPECT_TRUE(host.view.zoomSteps().empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
