/*
 * Checks that the camera workmodes turn left drags into camera calls and leave other input to the
 * default workmode beneath them. Events enter through the host and go down the workmode stack
 * until one takes them. Camera and zoom calls are recorded by the fake view, robot commands by the
 * controller's journal.
 */
#include "workmodes/camera_workmodes.h"

#include "commands/view_commands.h"
#include "support/app/recording_command_manager.h"
#include "support/app/workspace_host.h"
#include "workmodes/default_workmode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Texts = std::vector<std::string>;

// The robot is connected first because a click that falls through needs one to drive.
struct CameraWorkmodesTest : testing::Test {
    CameraWorkmodesTest() { host.robots->connectRobot(); }
    Texts sent() const { return host.robots->controller()->journalOf({"moveToLocation", "cancelCurrentAction"}); }

    WorkspaceHost host;
};

TEST(CameraWorkmodeDragTest, a_left_drag_forwards_each_cursor_step_to_the_camera)
{
    using Make = std::function<boost::shared_ptr<IWorkmode>(const boost::shared_ptr<WorkspaceService>&)>;
    struct Case {
        Make make;
        std::string call;
    };
    const std::vector<Case> cases{
        {[](const auto& w) { return boost::make_shared<CameraRotateWorkmode>(w); }, "rotateCamera"},
        {[](const auto& w) { return boost::make_shared<CameraTranslateWorkmode>(w); }, "translateCamera"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        WorkspaceHost host;
        host.workspace->pushWorkmode(c.make(host.workspace));
        // This move without a button sets the cursor position from which the first drag step is
        // measured. The second step starts at (110, 105), where the first ended, so the steps join
        // without a gap.
        host.move(QPoint(100, 100));
        host.press(Qt::LeftButton, QPoint(100, 100));
        host.move(QPoint(110, 105), Qt::LeftButton);
        host.move(QPoint(130, 100), Qt::LeftButton);
        host.release(Qt::LeftButton, QPoint(130, 100));
        EXPECT_EQ(host.view.cameraCalls(), (Texts{c.call + " 100 100 110 105", c.call + " 110 105 130 100"}));
    }
}

TEST_F(CameraWorkmodesTest, presses_and_releases_fall_through_so_a_click_still_drives_the_robot)
{
    host.workspace->pushWorkmode(boost::make_shared<CameraTranslateWorkmode>(host.workspace));
    EXPECT_TRUE(host.click(Qt::LeftButton, QPoint(150, 250)));
    // Pixel (150, 250) is (1.5, 2.5) m, and the flags are those of a plain click in the default
    // workmode.
    EXPECT_EQ(sent(), (Texts{"moveToLocation 1.5 2.5 0x12"}));

    host.move(QPoint(100, 100));
    // The pushed workmode reacts to the left button, so this translateCamera call comes from the
    // workmode below it.
    host.press(Qt::RightButton, QPoint(100, 100));
    host.move(QPoint(120, 100), Qt::RightButton);
    EXPECT_EQ(host.view.cameraCalls(), (Texts{"translateCamera 100 100 120 100"})) << "the default workmode pans";
    host.wheel(120);
    EXPECT_EQ(host.view.zoomSteps().size(), 1u) << "the wheel still zooms";
}

TEST_F(CameraWorkmodesTest, a_right_click_ends_the_camera_workmode_and_unchecks_its_command)
{
    const auto commands = boost::make_shared<RecordingCommandManager>();
    host.context->addService(commands);
    const auto command = boost::make_shared<CameraRotateCommand>(host.context);
    commands->addCommand(command);
    command->execute(nullptr);
    ASSERT_TRUE(command->isChecked());

    // The camera workmode lets the click through, and the default one resets the stack. The
    // command has to follow that change without being executed again.
    host.click(Qt::RightButton, QPoint(10, 10));
    EXPECT_FALSE(command->isChecked());
    EXPECT_EQ(host.workspace->currentWorkmode()->id(), DefaultWorkmode::workmodeId);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
