// Move by track on the fake host: which clicks send the robot along its
// tracks, with which flags and mode, and the obstacle-avoidance toggle.
#include "virtual_track_fixture.h"

#include "host_api/commands/i_command.h"
#include "tools/virtualtrack/move_by_track.h"
#include "workmodes/line_drawing_workmodes.h"

#include "support/app/scripted_prompt_runner.h"

#include <QTest>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Runs all the clicks in one stay in the workmode, so a click that sends the robot must not end
// it.
TEST_F(VirtualTrackFixture, clicks_send_the_robot_along_its_tracks)
{
    struct Case {
        const char* label;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool avoidObstacles;
        QPoint release;  // pressed at (2, 3)
        bool sent;
        int flags;
        int mode;
    };
    const QPoint press = at(2, 3);
    // Shift adds 0x01 to the flags, and avoidance adds 0x80 and raises the mode from 1 to 2. Both
    // together give 0x1A + 0x01 + 0x80 = 0x9B. A drag of a single pixel is enough to stop a left
    // click from sending the robot.
    const std::vector<Case> cases{
        {"plain click", Qt::LeftButton, Qt::NoModifier, false, press, true, 0x1A, 1},
        {"with Shift", Qt::LeftButton, Qt::ShiftModifier, false, press, true, 0x1B, 1},
        {"track OA on", Qt::LeftButton, Qt::NoModifier, true, press, true, 0x9A, 2},
        {"both", Qt::LeftButton, Qt::ShiftModifier, true, press, true, 0x9B, 2},
        {"a one-pixel drag", Qt::LeftButton, Qt::NoModifier, false, press + QPoint(1, 0), false, 0, 0},
        {"the right button", Qt::RightButton, Qt::NoModifier, false, press, false, 0, 0},
    };
    ASSERT_EQ(command("movebytrack")->execute(nullptr), 0);
    EXPECT_TRUE(command("movebytrack")->isChecked());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set on the robot's data and not through the toggle command, so the flag is expected to
        // be read at the click.
        data().trackAvoidance = c.avoidObstacles;
        // The journal keeps growing over the cases, so each case compares its growth and not its
        // total.
        const size_t before = robot().journalOf({"moveTo"}).size();
        host.press(c.button, press, c.modifiers);
        if (c.release != press) host.move(c.release, c.button);
        const bool handled = host.release(c.button, c.release, c.modifiers);
        EXPECT_EQ(robot().journalOf({"moveTo"}).size(), before + (c.sent ? 1 : 0));
        if (!c.sent) {
            // Only the left drag must be left unhandled. For the right button the result is not
            // checked, just that no move is sent.
            if (c.button == Qt::LeftButton) {
                EXPECT_FALSE(handled);
            }
            // The last options and way points would still be those of an earlier case.
            continue;
        }
        EXPECT_TRUE(handled);
        const auto options = robot().lastMoveOptions();
        EXPECT_EQ(options.flags, c.flags);
        EXPECT_EQ(options.mode, c.mode);
        // A click sends a single way point, the pressed place turned back from a view position
        // into map coordinates, hence the small tolerance.
        ASSERT_EQ(robot().lastWayPoints().size(), 1u);
        EXPECT_NEAR(robot().lastWayPoints()[0].x, 2, 1e-6);
        EXPECT_NEAR(robot().lastWayPoints()[0].y, 3, 1e-6);
        EXPECT_EQ(robot().lastWayPoints()[0].z, 0);
    }
}

// Scripts two ways for the move to fail and compares the box shown for each: Failed is told as a
// lost connection, Broken as a refusal.
TEST_F(VirtualTrackFixture, a_track_move_the_robot_refuses_or_loses_is_said_with_why)
{
    const struct {
        const char* label;
        Answer answer;
        std::string box;
    } rows[] = {
        {"connection dropped", Answer::Failed,
         "box Navigate by Track: The connection to robot SN-1 was lost during \"Navigate by Track\": it may not "
         "have finished."},
        {"robot refused", Answer::Broken,
         "box Navigate by Track: The robot did not move along its tracks: The robot could not carry out the "
         "operation."},
    };
    // Collects the boxes in place of showing them, for as long as the test runs.
    ScriptedPromptRunner::Scope prompts;
    ASSERT_EQ(command("movebytrack")->execute(nullptr), 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        robot().answer("moveTo", row.answer);
        const size_t before = prompts->boxes().size();
        host.press(Qt::LeftButton, at(2, 3), Qt::NoModifier);
        // The click counts as handled although the move goes wrong, because the failure is only
        // told afterwards.
        ASSERT_TRUE(host.release(Qt::LeftButton, at(2, 3), Qt::NoModifier));
        // The box comes through the event loop, so the test keeps it turning for up to 10 s. The
        // count is compared because the boxes of the earlier row are still there.
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->boxes().size() > before; }, 10000));
        EXPECT_EQ(prompts->journal().back(), row.box);
        EXPECT_FALSE(prompts->boxes().back().detailedText.isEmpty());
    }
}

// Starts a drawing, switches to moving by track, then runs the same command again to leave it.
TEST_F(VirtualTrackFixture, move_by_track_replaces_a_drawing_and_goes_again)
{
    ASSERT_EQ(command("drawlinetrack")->execute(nullptr), 0);
    ASSERT_EQ(command("movebytrack")->execute(nullptr), 0);
    // The drawing workmode must be gone from the workspace altogether, not just covered by the new
    // one, and its command unchecked.
    EXPECT_EQ(host.workspace->findWorkmode(CreateLineWorkmode::workmodeId), nullptr);
    EXPECT_FALSE(command("drawlinetrack")->isChecked());
    EXPECT_EQ(host.workspace->currentWorkmode()->id(), MoveByTrackWorkmode::workmodeId);
    ASSERT_EQ(command("movebytrack")->execute(nullptr), 0);
    EXPECT_FALSE(command("movebytrack")->isChecked());
    EXPECT_EQ(host.workspace->findWorkmode(MoveByTrackWorkmode::workmodeId), nullptr);
    // Leaving the workmode must not leave the workspace without a current one.
    EXPECT_NE(host.workspace->currentWorkmode(), nullptr);
}

// Flips the flag on, takes the robot away, then brings it back and flips the flag off.
TEST_F(VirtualTrackFixture, the_avoidance_toggle_flips_the_robots_flag_and_remembers_it)
{
    const auto toggle = command("toggle_virtualtrack_with_oa");
    EXPECT_FALSE(toggle->isChecked());
    ASSERT_EQ(toggle->execute(nullptr), 0);
    EXPECT_TRUE(data().trackAvoidance);
    EXPECT_TRUE(toggle->isChecked());
    // Without a robot it reports what it last saw.
    host.robots->setSelectedRobot(nullptr);
    EXPECT_TRUE(toggle->isChecked());
    // With no robot there is nothing to flip: the command returns 1 and not 0.
    EXPECT_EQ(toggle->execute(nullptr), 1);
    // The flag was left on, so the next run must turn it off. Ending with false shows that the
    // failed run above did not change it.
    host.robots->setSelectedRobot(host.robots->connectRobot());
    ASSERT_EQ(toggle->execute(nullptr), 0);
    EXPECT_FALSE(data().trackAvoidance);
    EXPECT_FALSE(toggle->isChecked());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
