/*
 * Checks commands whose look follows state held elsewhere: the view's tracking mode, the top of
 * the workmode stack, and the shell window. Each test changes that state, either by running the
 * command or behind its back, and then asks the same command object again, so an answer cached in
 * the command would fail. Commands return 0 when done and 1 when they lack the workspace or map
 * view they need.
 */
#include "commands/view_mode_commands.h"

#include "host_command_fixture.h"
#include "support/app/recording_workmode.h"
#include "workmodes/default_workmode.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

struct ViewModeCommandsTest : HostCommandFixture {};

TEST_F(ViewModeCommandsTest, robot_tracking_cycles_the_follow_mode_and_shows_it_in_its_icon)
{
    const auto command = make<RobotTrackingCommand>();
    const std::string base = ":/NrvnPilotDeck/res/RobotTrackingMode";
    EXPECT_EQ(command->getIcon(""), base + "FreeView.png");
    // Starting from mode 0, three presses go 1, 2 and back to 0, so the last row covers the
    // wrap-around.
    const std::vector<std::pair<int, std::string>> presses{
        {1, "PoseLocked.png"}, {2, "PoseAndHeadingLocked.png"}, {0, "FreeView.png"}};
    for (const auto& [mode, icon] : presses) {
        EXPECT_EQ(run(*command), 0);
        EXPECT_EQ(host.view.trackingMode(), mode);
        EXPECT_EQ(command->getIcon(""), base + icon);
    }
    // Set on the view directly, since pressing never gets past 2. The next press leads to 0, not
    // to 8 or 1.
    host.view.setTrackingMode(7);
    EXPECT_EQ(command->getIcon(""), base + "FreeView.png") << "an unknown mode shows free view";
    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(host.view.trackingMode(), 0);
}

TEST_F(ViewModeCommandsTest, move_to_is_checked_exactly_while_the_default_workmode_is_on_top)
{
    const auto command = make<MoveToCommand>();
    EXPECT_TRUE(command->isChecked());
    const auto drawing = boost::make_shared<RecordingWorkmode>("com.norvane.kairon.pilot_deck.workmode_createline");
    // Any workmode on top unchecks the command, even with the default one still beneath it.
    host.workspace->pushWorkmode(drawing);
    EXPECT_FALSE(command->isChecked());

    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(drawing->deactivations(), 1);
    EXPECT_TRUE(command->isChecked());
    // Kept so that the next run can be compared by object: both workmodes have the same id, which
    // would not reveal the replacement.
    const auto before = host.workspace->currentWorkmode();
    EXPECT_EQ(run(*command), 0);
    EXPECT_NE(host.workspace->currentWorkmode(), before) << "a fresh default workmode";
    EXPECT_TRUE(command->isChecked());
}

TEST_F(ViewModeCommandsTest, full_screen_text_and_icon_follow_the_window)
{
    const auto command = make<FullScreenCommand>(&host.shell);
    EXPECT_TRUE(command->isInMenu());
    EXPECT_TRUE(command->isOnMap());
    EXPECT_EQ(command->getText(""), "Switch to Full Screen");
    EXPECT_EQ(command->getIcon(""), ":/NrvnPilotDeck/res/SwitchFullScreen.png");
    EXPECT_EQ(run(*command), 0);
    EXPECT_TRUE(host.shell.isFullScreen());
    EXPECT_EQ(command->getText(""), "Switch to Window mode");
    EXPECT_EQ(command->getIcon(""), ":/NrvnPilotDeck/res/NormalMode.png");
    EXPECT_EQ(run(*command), 0);
    // The tooltip query gives the same text as the plain one, and the window is back in its first
    // state.
    EXPECT_EQ(command->getText("tooltip"), "Switch to Full Screen");
    EXPECT_TRUE(boost::make_shared<FullScreenCommand>(&host.shell, bare())->isEnabled()) << "works without a robot";
}

TEST_F(ViewModeCommandsTest, focus_robot_centres_the_workspace_widgets_map_view)
{
    const auto command = make<FocusRobotCommand>(&host.shell);
    EXPECT_EQ(run(*command), 1) << "no map view yet";
    // The command was made before the view was set, so it must look the view up at each run and
    // not at construction.
    host.shell.setWorkspaceMapView(&host.view);
    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(host.view.centerings(), 1);
}

TEST_F(ViewModeCommandsTest, without_a_workspace_the_map_buttons_and_focus_are_disabled)
{
    const auto context = bare();
    for (const boost::shared_ptr<ICommand>& command : std::vector<boost::shared_ptr<ICommand>>{
             boost::make_shared<FocusRobotCommand>(&host.shell, context),
             boost::make_shared<RobotTrackingCommand>(context), boost::make_shared<MoveToCommand>(context)}) {
        SCOPED_TRACE(command->getId());
        EXPECT_FALSE(command->isEnabled());
        EXPECT_FALSE(command->isChecked());
    }
    // Called directly on a fresh command, passing null for the argument.
    EXPECT_EQ(boost::make_shared<RobotTrackingCommand>(context)->execute(nullptr), 1);
    EXPECT_EQ(boost::make_shared<MoveToCommand>(context)->execute(nullptr), 1);
    EXPECT_EQ(boost::make_shared<RobotTrackingCommand>(context)->getIcon(""),
              ":/NrvnPilotDeck/res/RobotTrackingModeFreeView.png");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
