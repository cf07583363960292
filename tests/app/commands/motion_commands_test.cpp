/*
 * Exercises the commands that drive the robot, send it home, cancel its action and set a way
 * point, against a controller that records its requests. Drive commands act in the press and
 * release hooks and refuse run, while the others act in run. For go home the controller's answer
 * is scripted first; the command returns 0 whatever that answer is, and a failure appears as a box
 * the tests wait for. The way point command pushes a workmode on the workspace's stack, and its
 * checked state has to follow that workmode however it leaves.
 */
#include "commands/motion_commands.h"

#include "commands/command_manager_service.h"
#include "host_command_fixture.h"
#include "commands/menu_button.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/recording_workmode.h"
#include "support/app/scripted_prompt_runner.h"
#include "workmodes/default_workmode.h"
#include "workmodes/set_way_point_workmode.h"

#include <QTest>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Lines = std::vector<std::string>;
// moveToLocation and moveTo are expected by no test here; listing them makes a stray one fail the
// comparisons with sent(motion).
const Lines motion{"moveBy", "backHome", "cancelCurrentAction", "moveToLocation", "moveTo"};

struct MotionCommandsTest : HostCommandFixture {
    // Go home, answered so, then the wait for the box it shows; false when none came.
    bool goHomeShowsABox(ScriptedPromptRunner::Scope& prompts, ICommand& home, Answer answer)
    {
        // Set before the run, so that the request finds its answer waiting.
        controller().answer("backHome", answer);
        // Counted before the run, because a box shown during the run itself must count as new.
        // Counting afterwards would miss it and wait the full 10 seconds.
        const size_t before = prompts->boxes().size();
        EXPECT_EQ(run(home), 0);
        // qWaitFor keeps processing events, so an answer that arrives through the event loop can
        // still be handled. It returns as soon as the count grows, or false after 10 seconds.
        return QTest::qWaitFor([&] { return prompts->boxes().size() > before; }, 10000);
    }
};

TEST_F(MotionCommandsTest, the_drive_hooks_move_on_a_left_press_and_cancel_when_the_left_button_is_let_go)
{
    struct Case {
        const char* name;
        bool press;
        // The first number is the button that changed, the second the mask of buttons held after
        // the event, with left as 1 and right as 2. So {1, 3} is a left press with both down.
        CommandButtonEvent event;
        // Whether a request is expected at all; which one follows from press, moveBy for a press
        // and cancelCurrentAction for a release.
        bool sends;
    };
    // On a release, what counts is whether left is still in the held mask, not whether the mask is
    // empty. {1, 2} cancels although right is down, while {1, 1} is the release an auto-repeat
    // makes with the button still held, and cancelling there would stop the robot between repeats.
    const std::vector<Case> cases{
        {"left press", true, {1, 1}, true},
        {"right press", true, {2, 2}, false},
        {"left repeat while both held", true, {1, 3}, true},
        {"left release", false, {1, 0}, true},
        {"left release, right still held", false, {1, 2}, true},
        {"repeat release, left still held", false, {1, 1}, false},
        {"right release, left still held", false, {2, 1}, false},
    };
    struct Drive {
        boost::shared_ptr<ICommand> command;
        int direction;
    };
    // The number goes out in the request, so forward must send "moveBy 0". Note that turning right
    // is 2 and turning left is 3.
    const std::vector<Drive> drives{{make<MoveForwardCommand>(), 0},
                                    {make<MoveBackwardCommand>(), 1},
                                    {make<TurnRightCommand>(), 2},
                                    {make<TurnLeftCommand>(), 3}};
    for (const Drive& drive : drives) {
        for (const Case& c : cases) {
            SCOPED_TRACE(drive.command->getId() + ": " + c.name);
            // The journal is never emptied between cases, so its length before the hook marks
            // where this event's own requests begin.
            const size_t before = controller().journal().size();
            if (c.press)
                drive.command->onPressed(c.event);
            else
                drive.command->onReleased(c.event);
            // Copied once, since both iterators below must come from the same container. The tail
            // is compared unfiltered, so an extra request of another name fails as well.
            const Lines now = controller().journal();
            const Lines added(now.begin() + long(before), now.end());
            const Lines expected = !c.sends ? Lines{}
                                   : c.press ? Lines{"moveBy " + std::to_string(drive.direction)}
                                             : Lines{"cancelCurrentAction"};
            EXPECT_EQ(added, expected);
        }
        EXPECT_EQ(run(*drive.command), 1) << "an auto-repeat button never runs";
    }
}

// The toolkit's own auto-repeat on a real button: moves while held, one cancel at the release.
TEST_F(MotionCommandsTest, holding_a_drive_button_repeats_the_move_and_letting_go_cancels_once)
{
    const auto command = make<MoveForwardCommand>();
    const auto manager = CommandManagerService::create(host.shell, host.context);
    // The button is looked up after the command is registered, the tabs are rebuilt and the states
    // refreshed. The asserts that follow check what the repeat rests on: auto-repeat is switched
    // on, and the button is enabled, as a disabled one takes no press.
    manager->addCommand(command);
    manager->rebuildCategoryTabs();
    host.shell.mainWindow()->show();
    manager->updateCommands();
    MenuButton* button = manager->menuButton(command->getId());
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->autoRepeat());
    ASSERT_TRUE(button->isEnabled());

    QTest::mousePress(button, Qt::LeftButton);
    const auto moves = [this] { return sent({"moveBy"}).size(); };
    // Two moves from one press prove that a repeat came. Qt signals a release and a new press at
    // each repeat, so the command has met at least one release it must ignore before the next
    // check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return moves() >= 2; }, 10000)) << moves();
    EXPECT_TRUE(sent({"cancelCurrentAction"}).empty()) << "a repeat is no release";
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(sent({"cancelCurrentAction"}).size(), 1u);
    // How many moves were sent depends on timing, so their content is checked and not their
    // number.
    for (const std::string& line : sent({"moveBy"})) EXPECT_EQ(line, "moveBy 0");
}

TEST_F(MotionCommandsTest, without_a_workspace_nothing_moves_and_the_commands_are_disabled)
{
    const auto context = bare();
    const std::vector<boost::shared_ptr<ICommand>> all{
        boost::make_shared<MoveForwardCommand>(context), boost::make_shared<GoHomeCommand>(context),
        boost::make_shared<CancelActionCommand>(context), boost::make_shared<SetWayPointCommand>(context)};
    for (const auto& command : all) {
        SCOPED_TRACE(command->getId());
        EXPECT_FALSE(command->isEnabled());
        // With a workspace, {1, 1} makes a drive command move and {1, 0} makes it cancel; here
        // both hooks must do nothing.
        command->onPressed({1, 1});
        command->onReleased({1, 0});
        EXPECT_EQ(run(*command), 1);
    }
    EXPECT_TRUE(sent(motion).empty());
}

TEST_F(MotionCommandsTest, go_home_and_cancel_action_reach_the_controller_and_need_one)
{
    const auto home = make<GoHomeCommand>();
    const auto cancel = make<CancelActionCommand>();
    EXPECT_TRUE(home->isEnabled());
    EXPECT_EQ(run(*home), 0);
    EXPECT_EQ(run(*cancel), 0);
    EXPECT_EQ(sent(motion), (Lines{"backHome", "cancelCurrentAction"}));

    host.robots->setSelectedRobot(nullptr);
    EXPECT_FALSE(home->isEnabled()) << "no robot, as while a lost robot is retried";
    EXPECT_EQ(run(*home), 1);
    EXPECT_EQ(run(*cancel), 1);
    // Still the two requests from above, so the refused runs added none.
    EXPECT_EQ(sent(motion).size(), 2u);
}

TEST_F(MotionCommandsTest, a_go_home_the_robot_refuses_or_loses_on_the_way_is_said_with_why)
{
    // Failed and Empty share one wording, since in both the robot may or may not have got home.
    // Broken is a definite refusal, so it says the robot did not go home, gives the reason and
    // names the robot on its own line.
    const struct {
        const char* label;
        Answer answer;
        std::string box;
        std::string details;
    } rows[] = {
        {"connection dropped", Answer::Failed,
         "box Go Home: The connection to robot SN-1 was lost during \"Go Home\": it may not have finished.",
         "connection fail"},
        {"robot refused", Answer::Broken,
         "box Go Home: The robot did not go home: The robot could not carry out the operation.\n"
         "Robot: Robot SN-1 (SN-1)",
         "operation fail"},
        {"controller no longer running", Answer::Empty,
         "box Go Home: The connection to robot SN-1 was lost during \"Go Home\": it may not have finished.", ""},
    };
    ScriptedPromptRunner::Scope prompts;
    const auto home = make<GoHomeCommand>();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(goHomeShowsABox(prompts, *home, row.answer));
        EXPECT_EQ(prompts->journal().back(), row.box);
        // The journal line holds just the title and the text, so the details are read from the box
        // itself.
        EXPECT_EQ(prompts->boxes().back().detailedText.toStdString(), row.details);
    }
    // An answer already there is read at once: a done one shows nothing.
    controller().answer("backHome", Answer::Done);
    EXPECT_EQ(run(*home), 0);
    // Three boxes from the three rows, so the Done run added none.
    EXPECT_EQ(prompts->boxes().size(), 3u);
}

// What an operator who chose 中文 reads of a go home the robot refuses: the
// robot is named on a line of its own, though it may be gone by the answer.
TEST_F(MotionCommandsTest, under_chinese_a_refused_go_home_names_the_robot)
{
    // Declared first, so that the translations are in place when the command is made and its boxes
    // are built.
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    const struct {
        const char* label;
        Answer answer;
        std::string text;
    } rows[] = {
        {"refused", Answer::Broken, "机器人未能返回充电桩：机器人无法执行该操作。\n机器人：Robot SN-1 (SN-1)"},
        {"unsupported", Answer::Unsupported, "机器人未能返回充电桩：机器人不支持该命令。\n机器人：Robot SN-1 (SN-1)"},
    };
    ScriptedPromptRunner::Scope prompts;
    const auto home = make<GoHomeCommand>();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(goHomeShowsABox(prompts, *home, row.answer));
        EXPECT_EQ(prompts->boxes().back().title.toStdString(), "返回充电桩");
        EXPECT_EQ(prompts->boxes().back().text.toStdString(), row.text);
    }
    // The front box belongs to the refused row. An empty result from saving its picture fails the
    // test.
    EXPECT_FALSE(saveBoxPicture(prompts->boxes().front(), "go_home_refused_zh").empty());
}

TEST_F(MotionCommandsTest, set_way_point_pushes_its_workmode_and_a_second_click_leaves_what_was_below)
{
    const auto command = make<SetWayPointCommand>();
    EXPECT_EQ(run(*command), 0);
    EXPECT_TRUE(command->isChecked());
    const auto pushed = host.workspace->currentWorkmode();
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->id(), SetWayPointWorkmode::workmodeId);
    // With another workmode on top, the second click cannot just pop once: it has to take off both
    // this one and its own below it.
    const auto above = boost::make_shared<RecordingWorkmode>("above");
    host.workspace->pushWorkmode(above);

    EXPECT_EQ(run(*command), 0);
    EXPECT_FALSE(command->isChecked());
    EXPECT_EQ(host.workspace->currentWorkmode()->id(), DefaultWorkmode::workmodeId);
    EXPECT_EQ(above->deactivations(), 1);
    // The default workmode being on top does not show what lies elsewhere in the stack, so the way
    // point workmode is also searched for by id.
    EXPECT_EQ(host.workspace->findWorkmode(SetWayPointWorkmode::workmodeId), nullptr);
}

TEST_F(MotionCommandsTest, any_pop_or_reset_of_the_way_point_workmode_unchecks_its_command_once)
{
    const auto command = make<SetWayPointCommand>();
    // Each entry removes the workmode without running the command, so the command has to learn of
    // it from the workspace. In the last one an extra workmode lies on top, and the right click
    // has to get past it to the default workmode.
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"reset", [this] { host.workspace->resetWorkmodes(); }},
        {"pop", [this] { host.workspace->popWorkmode(); }},
        {"right click on the default workmode below",
         [this] {
             host.workspace->pushWorkmode(boost::make_shared<RecordingWorkmode>("transparent"));
             host.click(Qt::RightButton, QPoint(10, 10));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.first);
        run(*command);
        ASSERT_TRUE(command->isChecked());
        // Taken after the run, so that updates made by the push are not counted. Leaving must then
        // add exactly one, even where two workmodes go at once.
        const size_t updates = managerCalls("updateCommands");
        way.second();
        EXPECT_FALSE(command->isChecked());
        EXPECT_EQ(managerCalls("updateCommands"), updates + 1);
        // Gives the next way the same starting stack. It comes after the checks, so it cannot
        // disturb the count.
        host.workspace->resetWorkmodes();
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
