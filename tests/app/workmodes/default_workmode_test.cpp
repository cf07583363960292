/*
 * Checks the workmode at the bottom of the stack: left clicks drive the robot, right clicks cancel
 * and reset, drags move the camera and the wheel zooms. The host feeds mouse events through the
 * workspace, and results are read from the controller's journal, the fake view and the fake shell
 * that answers the move options dialog. A click needs a press and a release of one button at the
 * same pixel, both seen by this workmode. The stack can change between the two, which several
 * tests rely on.
 */
#include "support/app/recording_workmode.h"
#include "support/app/workspace_host.h"
#include "workmodes/default_workmode.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Texts = std::vector<std::string>;

// The journal is filtered by these names. No test expects moveTo, but listing it makes an
// unexpected one show up in the comparisons.
const std::vector<std::string> moves{"moveToLocation", "moveTo", "cancelCurrentAction"};
const QPoint onMap(150, 250);  // (1.5, 2.5) in the fake view

// A workspace over a connected, selected robot.
struct ConnectedHost {
    // Version 4.3 is set here so that the dialog test can recognise this robot's data.
    ConnectedHost()
    {
        host.robots->connectRobot();
        host.robots->robotData().deviceInfo.kdkMajorVersion = 4;
        host.robots->robotData().deviceInfo.kdkMinorVersion = 3;
    }
    Texts sent() const { return host.robots->controller()->journalOf(moves); }

    WorkspaceHost host;
};

// Tests reach the host directly through the second base, while the table tests build a separate
// ConnectedHost per case so that no press or journal entry carries over.
struct DefaultWorkmodeTest : testing::Test, ConnectedHost {};

TEST_F(DefaultWorkmodeTest, a_left_click_sends_the_robot_to_the_point_with_the_modifiers_flags)
{
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        boost::optional<features::motion_planner::MoveOptions> dialog;
        bool handled;
        Texts sent;
        size_t dialogRuns;
    };
    // The flags 0x30 differ from 0x12 of a plain click and 0x13 of an appended one, so the sent
    // text tells whether the dialog's answer was used.
    const features::motion_planner::MoveOptions chosen(0, 0x30);
    const std::vector<Case> cases{
        {"plain", Qt::NoModifier, boost::none, true, {"moveToLocation 1.5 2.5 0x12"}, 0},
        {"shift appends", Qt::ShiftModifier, boost::none, true, {"moveToLocation 1.5 2.5 0x13"}, 0},
        {"ctrl, dialog accepted", Qt::ControlModifier, chosen, true, {"moveToLocation 1.5 2.5 0x30"}, 1},
        {"ctrl, dialog cancelled", Qt::ControlModifier, boost::none, false, {}, 1},
        {"shift wins over ctrl", Qt::ControlModifier | Qt::ShiftModifier, chosen, true,
         {"moveToLocation 1.5 2.5 0x13"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectedHost test;
        // The answer is prepared for the cases without a dialog too. With Ctrl and Shift together
        // it stays unused, and the run count of 0 shows that.
        test.host.shell.answerMoveOptions(c.dialog);
        EXPECT_TRUE(test.host.press(Qt::LeftButton, onMap, c.modifiers));
        // The command goes out on the release, so a cancelled dialog shows as an untaken release
        // while the press was still taken.
        EXPECT_EQ(test.host.release(Qt::LeftButton, onMap, c.modifiers), c.handled);
        EXPECT_EQ(test.sent(), c.sent);
        // This must stop the test on a mismatch, because the lines below index the first entry.
        ASSERT_EQ(test.host.shell.dialogDevices().size(), c.dialogRuns);
        if (c.dialogRuns != 0) {
            EXPECT_EQ(test.host.shell.dialogDevices()[0].kdkMajorVersion, 4) << "limited to the robot's firmware";
            EXPECT_EQ(test.host.shell.dialogDevices()[0].kdkMinorVersion, 3);
        }
    }
}

// Each case's last release lands on the pixel of an older left press.
TEST_F(DefaultWorkmodeTest, a_release_is_a_click_only_after_its_own_press_at_the_same_pixel)
{
    struct Case {
        const char* name;
        std::function<void(WorkspaceHost&)> events;
        size_t moves;
    };
    // Where one move is expected, it comes from the complete click at the start of the case, and
    // the stray release after it must not add a second.
    const std::vector<Case> cases{
        {"moved one pixel", [](WorkspaceHost& h) {
             h.press(Qt::LeftButton, onMap);
             h.move(onMap + QPoint(1, 0), Qt::LeftButton);
             // This release is one pixel off and uses up the press, so the next one at the
             // original pixel finds none.
             h.release(Qt::LeftButton, onMap + QPoint(1, 0));
             h.release(Qt::LeftButton, onMap);
         }, 0},
        {"press taken by a higher workmode", [](WorkspaceHost& h) {
             h.click(Qt::LeftButton, onMap);
             auto top = boost::make_shared<RecordingWorkmode>("T");
             top->answer(RecordingWorkmode::Call::Press, true);
             h.workspace->pushWorkmode(top);
             h.press(Qt::LeftButton, onMap);
             // With the upper workmode gone, the release reaches the default workmode, which did
             // not see the matching press and knows just the older click.
             h.workspace->popWorkmode();
             h.release(Qt::LeftButton, onMap);
         }, 1},
        {"a second release at an old press pixel", [](WorkspaceHost& h) {
             h.click(Qt::LeftButton, onMap);
             h.release(Qt::LeftButton, onMap);
         }, 1},
        {"the press of the other button", [](WorkspaceHost& h) {
             h.click(Qt::LeftButton, onMap);
             // The right press replaces the remembered left one, although both are at the same
             // pixel.
             h.press(Qt::RightButton, onMap);
             h.release(Qt::LeftButton, onMap);
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectedHost test;
        c.events(test.host);
        EXPECT_EQ(test.sent().size(), c.moves);
    }
}

TEST_F(DefaultWorkmodeTest, a_click_off_the_map_sends_nothing_and_is_taken)
{
    // The dead region covers exactly the clicked pixel, so the view has no map point for it.
    host.view.setDeadRegion(QRect(onMap, QSize(1, 1)));
    EXPECT_TRUE(host.click(Qt::LeftButton, onMap));
    EXPECT_TRUE(sent().empty());
}

TEST_F(DefaultWorkmodeTest, without_a_selected_robot_a_left_click_is_taken_and_sends_nothing)
{
    host.robots->setSelectedRobot(nullptr);
    EXPECT_TRUE(host.click(Qt::LeftButton, onMap));
    EXPECT_TRUE(sent().empty());
}

TEST_F(DefaultWorkmodeTest, a_right_click_alone_cancels_the_action_and_leaves_one_fresh_default_workmode)
{
    // Holding the old workmode keeps it alive, so a new one cannot get the same address and the
    // inequality below is meaningful.
    const auto before = host.workspace->currentWorkmode();
    EXPECT_TRUE(host.click(Qt::RightButton, onMap));
    EXPECT_EQ(sent(), (Texts{"cancelCurrentAction"}));
    const auto after = host.workspace->currentWorkmode();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->id(), DefaultWorkmode::workmodeId);
    // One pop must empty the stack, which proves that the reset did not put a second workmode on
    // top of the old one.
    host.workspace->popWorkmode();
    EXPECT_EQ(host.workspace->currentWorkmode(), nullptr);
}

TEST_F(DefaultWorkmodeTest, a_right_click_under_another_workmode_resets_the_stack_without_cancelling)
{
    auto top = boost::make_shared<RecordingWorkmode>("T");
    host.workspace->pushWorkmode(top);
    EXPECT_TRUE(host.click(Qt::RightButton, onMap));
    EXPECT_TRUE(sent().empty());
    // The reset takes the upper workmode down properly, with a single deactivation, and the
    // robot's action goes on because the default workmode was not alone.
    EXPECT_EQ(top->deactivations(), 1);
    EXPECT_EQ(host.workspace->currentWorkmode()->id(), DefaultWorkmode::workmodeId);

    host.robots->setSelectedRobot(nullptr);
    EXPECT_TRUE(host.click(Qt::RightButton, onMap)) << "no robot: the reset still happens";
}

TEST_F(DefaultWorkmodeTest, a_left_drag_rotates_a_right_drag_pans_and_a_middle_drag_does_nothing)
{
    host.press(Qt::LeftButton, {10, 10});
    host.move({20, 12}, Qt::LeftButton);
    host.release(Qt::LeftButton, {20, 12});
    host.press(Qt::RightButton, {20, 12});
    host.move({25, 30}, Qt::RightButton);
    host.release(Qt::RightButton, {25, 30});
    host.press(Qt::MiddleButton, {25, 30});
    EXPECT_FALSE(host.move({40, 40}, Qt::MiddleButton));
    // The first step starts at (0, 0) and not at the press at (10, 10): a press does not update
    // the cursor position, a move does. The right drag therefore starts at (20, 12), where the
    // last move ended.
    EXPECT_EQ(host.view.cameraCalls(), (Texts{"rotateCamera 0 0 20 12", "translateCamera 20 12 25 30"}));
    EXPECT_TRUE(sent().empty());
}

TEST_F(DefaultWorkmodeTest, the_wheel_and_the_reserved_operation_are_never_taken)
{
    // One wheel notch is 120 units in Qt, so 240 makes two zoom steps.
    host.wheel(240);
    EXPECT_EQ(host.view.zoomSteps(), (std::vector<int>{2}));
    EXPECT_FALSE(host.workspace->currentWorkmode()->onMouseReserved(WorkmodeMouseEvent()));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
