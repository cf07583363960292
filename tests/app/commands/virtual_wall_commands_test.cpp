/*
 * Covers drawing, selecting, erasing and moving walls, from mouse input or a direct callback
 * through to the requests the fake controller records. Robot data holds the walls as the robot has
 * them, while the workspace selection holds the ones the operator works on; a move is judged by
 * comparing the two. Drawing, select and move commands each put a workmode on the stack, and the
 * tests check what remains there afterwards. Answers scripted on the controller lead into the
 * failure paths, whose messages are collected by a prompt runner.
 */
#include "commands/virtual_wall_commands.h"

#include "host_command_fixture.h"
#include "support/app/chinese_translators.h"
#include "support/app/scripted_prompt_runner.h"
#include "workmodes/default_workmode.h"
#include "workmodes/selection_kind.h"

#include <QTest>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Lines = std::vector<std::string>;
// Only these requests are kept by sentWalls(), in the order they were sent, so a new kind of wall
// request has to be added here to be seen.
const Lines wallRequests{"addLine", "addLines", "moveLines", "removeLineById"};

// %g drops trailing zeros, so 1.0 prints as 1 and 1.5 as 1.5. The wall's id is left out.
std::string text(const core::Line& line)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%g, %g)-(%g, %g)", line.startX, line.startY, line.endX, line.endY);
    return buffer;
}

struct VirtualWallCommandsTest : HostCommandFixture {
    std::string top() { return host.workspace->currentWorkmode()->id(); }
    // Replaces the robot's walls but adds to the selection, so both sides hold the same
    // coordinates and nothing counts as moved yet.
    void selectWalls(const std::vector<core::Line>& walls)
    {
        host.robots->robotData().walls = walls;
        for (const core::Line& wall : walls)
            host.workspace->addSelection(wall, SelectionKind::Walls, wallColour, false);
    }
    Lines sentWalls() { return sent(wallRequests); }
};

TEST_F(VirtualWallCommandsTest, a_drawing_command_unchecks_the_other_and_a_second_press_removes_its_workmode)
{
    const auto line = make<DrawLineWallCommand>();
    const auto curve = make<DrawCurveWallCommand>();
    EXPECT_EQ(run(*curve), 0);
    EXPECT_EQ(top(), CreateCurveWorkmode::workmodeId);
    EXPECT_EQ(run(*line), 0);
    EXPECT_TRUE(line->isChecked());
    EXPECT_FALSE(curve->isChecked());
    EXPECT_EQ(top(), CreateLineWorkmode::workmodeId);
    EXPECT_FALSE(host.workspace->findWorkmode(CreateCurveWorkmode::workmodeId));
    run(*line);
    EXPECT_FALSE(line->isChecked());
    EXPECT_EQ(top(), DefaultWorkmode::workmodeId);
    EXPECT_EQ(boost::make_shared<DrawRectangleWallCommand>(bare())->execute(nullptr), 1);
}

TEST_F(VirtualWallCommandsTest, a_rectangle_drag_sends_four_walls_in_one_request)
{
    run(*make<DrawRectangleWallCommand>());
    // In this view 100 pixels make one unit: the press lands at (3, 1) and the release at (1, 4).
    host.press(Qt::LeftButton, QPoint(300, 100));
    host.move(QPoint(200, 250), Qt::LeftButton);
    host.move(QPoint(100, 400), Qt::LeftButton);
    host.release(Qt::LeftButton, QPoint(100, 400));
    EXPECT_EQ(sentWalls(), (Lines{"addLines 0 4"}));
    Lines sides;
    for (const core::Line& side : controller().lastLines()) sides.push_back(text(side));
    // The sides form a closed loop from the corner with the smaller x and y, although the drag
    // began at the larger x. Each side starts where the previous one ended.
    EXPECT_EQ(sides, (Lines{"(1, 1)-(1, 4)", "(1, 4)-(3, 4)", "(3, 4)-(3, 1)", "(3, 1)-(1, 1)"}));
    EXPECT_EQ(top(), CreateRectangleWorkmode::workmodeId) << "ready for the next one";
}

TEST_F(VirtualWallCommandsTest, a_line_drag_sends_one_wall_and_a_click_sends_nothing_under_any_drawing_command)
{
    const auto line = make<DrawLineWallCommand>();
    run(*line);
    host.press(Qt::LeftButton, QPoint(100, 100));
    host.move(QPoint(200, 100), Qt::LeftButton);
    host.release(Qt::LeftButton, QPoint(200, 100));
    EXPECT_EQ(sentWalls(), (Lines{"addLine 0 0 1 1 2 1"}));
    host.click(Qt::LeftButton, QPoint(300, 300));
    run(*make<DrawRectangleWallCommand>());
    host.click(Qt::LeftButton, QPoint(300, 300));
    run(*make<DrawCurveWallCommand>());
    host.click(Qt::LeftButton, QPoint(300, 300));
    // Still the one wall from the drag: a click has no length, so none of the three workmodes
    // sends it.
    EXPECT_EQ(sentWalls().size(), 1u);
}

TEST_F(VirtualWallCommandsTest, the_drawing_callbacks_send_nothing_once_no_robot_is_selected)
{
    run(*make<DrawLineWallCommand>());
    // Deselected after the command ran, so the workmode is active and the check has to happen when
    // the drag ends.
    host.robots->setSelectedRobot(nullptr);
    host.press(Qt::LeftButton, QPoint(100, 100));
    host.move(QPoint(200, 100), Qt::LeftButton);
    host.release(Qt::LeftButton, QPoint(200, 100));
    EXPECT_TRUE(sentWalls().empty());
}

TEST_F(VirtualWallCommandsTest, select_wall_needs_a_wall_and_offers_walls_in_the_wall_colour)
{
    const auto select = make<SelectWallCommand>();
    EXPECT_FALSE(select->isEnabled());
    host.robots->robotData().walls = {core::Line{1, 1, 3, 1, 4}};
    EXPECT_TRUE(select->isEnabled());
    run(*select);
    // This is (2, 1.02), two pixels off the wall from (1, 1) to (3, 1), so the pick must allow a
    // small distance.
    host.click(Qt::LeftButton, QPoint(200, 102));
    EXPECT_EQ(host.workspace->selectionColour(SelectionKind::Walls, 4), wallColour);
}

TEST_F(VirtualWallCommandsTest, erase_wall_removes_in_selection_order_and_returns_to_the_select_workmode)
{
    const auto select = make<SelectWallCommand>();
    const auto move = make<MoveWallCommand>();
    const auto erase = make<EraseWallCommand>();
    // The ids 7, 3, 5 are out of order on purpose: requests sorted by id would come out as 3, 5,
    // 7.
    selectWalls({core::Line{1, 1, 2, 1, 7}, core::Line{1, 2, 2, 2, 3}, core::Line{1, 3, 2, 3, 5}});
    EXPECT_FALSE(erase->isEnabled()) << "no select workmode yet";
    run(*select);
    // The argument is the very vector that selectWalls assigns to; assigning a vector to itself
    // leaves it unchanged.
    selectWalls(host.robots->robotData().walls);
    EXPECT_TRUE(erase->isEnabled());
    EXPECT_TRUE(move->isEnabled());
    // Puts the move workmode above the select one, so the erase has a workmode to take off before
    // select is on top again.
    run(*move);
    EXPECT_EQ(run(*erase), 0);
    EXPECT_EQ(sentWalls(), (Lines{"removeLineById 7 0", "removeLineById 3 0", "removeLineById 5 0"}));
    EXPECT_TRUE(host.workspace->selectionOfKind(SelectionKind::Walls).empty());
    EXPECT_EQ(top(), SelectWorkmode::workmodeId);
    EXPECT_FALSE(move->isChecked());
    EXPECT_TRUE(select->isChecked());

    host.workspace->resetWorkmodes();
    selectWalls({core::Line{1, 1, 2, 1, 7}});
    run(*erase);
    EXPECT_EQ(top(), DefaultWorkmode::workmodeId) << "without a select workmode the stack is reset";
}

// Adds a move command to two walls the robot already holds. Tests call onWallsMoved() directly
// with the walls' new places, skipping the mouse, and robot data stays at the old places unless a
// test changes it.
struct MoveWallTest : VirtualWallCommandsTest {
    MoveWallTest()
    {
        selectWalls({core::Line{1, 1, 2, 1, 3}, core::Line{1, 2, 2, 2, 4}});
        // Short, because a held answer makes the command wait this long before it gives up.
        move->setAnswerWait(std::chrono::milliseconds(50));
    }
    // Wall 3 moved half a metre up, wall 4 unchanged.
    void moveWallThree() { move->onWallsMoved({core::Line{1, 1.5f, 2, 1.5f, 3}, core::Line{1, 2, 2, 2, 4}}); }
    // "title: text [details]".
    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (const MessageBoxPrompt& box : runner->boxes())
            out.push_back(box.title.toStdString() + ": " + box.text.toStdString() +
                          (box.detailedText.isEmpty() ? "" : " [" + box.detailedText.toStdString() + "]"));
        return out;
    }

    // Declared before the command, so it is in place when the command is made and is destroyed
    // after it.
    ScriptedPromptRunner::Scope runner;
    boost::shared_ptr<MoveWallCommand> move = make<MoveWallCommand>();
};

TEST_F(MoveWallTest, only_the_changed_walls_go_in_one_move_request)
{
    moveWallThree();
    EXPECT_EQ(sentWalls(), (Lines{"moveLines 0 1"}));
    ASSERT_EQ(controller().lastLines().size(), 1u);
    EXPECT_EQ(controller().lastLines()[0].id, 3);
    // Wall 4 is passed with exactly the coordinates in robot data, so the filtered list is empty.
    move->onWallsMoved({core::Line{1, 2, 2, 2, 4}});
    EXPECT_EQ(sentWalls().size(), 1u) << "nothing changed, nothing sent";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MoveWallTest, an_unsupported_move_request_falls_back_to_remove_and_add_for_good)
{
    controller().answer("moveLines", Answer::Unsupported);
    moveWallThree();
    // The move request is tried once, then wall 3 is removed and added again under its own id at y
    // 1.5.
    EXPECT_EQ(sentWalls(), (Lines{"moveLines 0 1", "removeLineById 3 0", "addLine 0 3 1 1.5 2 1.5"}));
    EXPECT_FALSE(move->moveLinesSupported());
    move->onWallsMoved({core::Line{1, 1, 2, 1, 3}});
    EXPECT_EQ(sentWalls().size(), 3u) << "wall 3 is back where the robot has it: unchanged";
    // A real change this time, from y 1 to y 0. The list grows by a removal and an add only, since
    // the command remembers that moveLines is unsupported.
    move->onWallsMoved({core::Line{1, 0, 2, 0, 3}});
    EXPECT_EQ(sentWalls(), (Lines{"moveLines 0 1", "removeLineById 3 0", "addLine 0 3 1 1.5 2 1.5",
                                  "removeLineById 3 0", "addLine 0 3 1 0 2 0"}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MoveWallTest, another_failure_is_shown_and_leaves_the_walls_as_the_robot_has_them)
{
    controller().answer("moveLines", Answer::Broken);
    moveWallThree();
    controller().answer("moveLines", Answer::Held);
    moveWallThree();
    // Neither failure leads to remove and add: that fallback is for an unsupported request alone,
    // and a move that may yet take effect must not be sent a second way.
    EXPECT_EQ(sentWalls(), (Lines{"moveLines 0 1", "moveLines 0 1"}));
    EXPECT_TRUE(move->moveLinesSupported());
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Move Wall: The robot could not carry out the operation.\nWall: 3"
                                                 "\nRobot: SN-1 [operation fail]",
                                                 "Move Wall: The robot did not answer in time. The change may "
                                                 "still take effect.\nWall: 3\nRobot: SN-1"}))
        << "a held answer ends at the deadline";
}

TEST_F(MoveWallTest, a_move_whose_connection_fails_is_said_once_as_unfinished)
{
    controller().answer("moveLines", Answer::Failed);
    moveWallThree();
    // The loss may be reported after the call has returned, so the box is waited for.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes().empty(); }, 5000));
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Move Wall: The connection to robot SN-1 was lost during \"Move "
                                                 "Wall\": it may not have finished. [connection fail]"}));
}

TEST_F(MoveWallTest, a_refused_add_puts_the_original_wall_back)
{
    controller().answer("moveLines", Answer::Unsupported);
    // Only the first add fails. The one that restores the wall gets the controller's usual answer.
    controller().answerNext("addLine", {Answer::Broken});
    moveWallThree();
    // The last request carries the old coordinates, y 1, taken from where the robot had the wall.
    // Without it the removal would have lost the wall.
    EXPECT_EQ(sentWalls(), (Lines{"moveLines 0 1", "removeLineById 3 0", "addLine 0 3 1 1.5 2 1.5",
                                  "addLine 0 3 1 1 2 1"}));
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "Move Wall: The robot could not carry out the operation.\nWall: 3\nRobot: SN-1 "
                           "[operation fail]"}));
}

TEST_F(MoveWallTest, the_walls_a_move_failed_for_are_named_in_chinese)
{
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    struct Case {
        const char* name;
        const char* request;
        Answer answer;
        Lines sent;
        std::string box;
        // Walls 3 and 4 moved, or only wall 3.
        bool both;
    } const cases[] = {
        {"several walls in one request", "moveLines", Answer::Broken, {"moveLines 0 2"},
         "移动虚拟墙: 机器人无法执行该操作。\n虚拟墙：3, 4\n机器人：SN-1 [operation fail]",
         true},
        {"the removal fails", "removeLineById", Answer::Broken, {"moveLines 0 1", "removeLineById 3 0"},
         "移动虚拟墙: 机器人无法执行该操作。\n虚拟墙：3\n机器人：SN-1 [operation fail]", false},
        {"the add is refused", "addLine", Answer::Refused,
         {"removeLineById 3 0", "addLine 0 3 1 1.5 2 1.5", "addLine 0 3 1 1 2 1"},
         "移动虚拟墙: 机器人拒绝了移动后的虚拟墙\n虚拟墙：3\n机器人：SN-1", false},
    };
    // Rows share one command and must run in this order. The second still tries moveLines and
    // learns that it is unsupported, so the third starts straight with the removal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t sentBefore = sentWalls().size();
        const size_t shownBefore = boxes().size();
        controller().answerNext(c.request, {c.answer});
        if (c.both)
            move->onWallsMoved({core::Line{1, 1.5f, 2, 1.5f, 3}, core::Line{1, 2.5f, 2, 2.5f, 4}});
        else
            moveWallThree();
        // From here on the robot has no move request: the walls go one by one.
        controller().answer("moveLines", Answer::Unsupported);
        const Lines sentNow = sentWalls();
        // Compares only what this row added, since the recorded requests build up over the rows.
        EXPECT_EQ(Lines(sentNow.begin() + long(sentBefore), sentNow.end()), c.sent);
        ASSERT_EQ(boxes().size(), shownBefore + 1);
        EXPECT_EQ(boxes().back(), c.box);
    }
}

TEST_F(MoveWallTest, a_refused_removal_stops_the_move)
{
    controller().answer("moveLines", Answer::Unsupported);
    controller().answer("removeLineById", Answer::Refused);
    move->onWallsMoved({core::Line{1, 1.5f, 2, 1.5f, 3}, core::Line{1, 2.5f, 2, 2.5f, 4}});
    // Wall 3 was not removed, so adding it would leave it there twice; wall 4 is not attempted
    // either.
    EXPECT_EQ(sentWalls(), (Lines{"moveLines 0 2", "removeLineById 3 0"}));
}

TEST_F(MoveWallTest, the_move_workmode_goes_above_the_select_workmode_and_reports_drags)
{
    run(*make<SelectWallCommand>());
    selectWalls(host.robots->robotData().walls);
    run(*move);
    EXPECT_EQ(top(), MoveWorkmode::workmodeId);
    // This is (1.5, 1.5), on neither wall but between them, and it still takes hold of the
    // selection. The drag carries both walls, hence the count of 2.
    host.press(Qt::LeftButton, QPoint(150, 150));
    host.move(QPoint(150, 200), Qt::LeftButton);
    host.move(QPoint(150, 250), Qt::LeftButton);
    host.release(Qt::LeftButton, QPoint(150, 250));
    EXPECT_EQ(sentWalls(), (Lines{"moveLines 0 2"}));
    // The second run takes only the move workmode off, uncovering the select workmode beneath.
    run(*move);
    EXPECT_EQ(top(), SelectWorkmode::workmodeId);
    EXPECT_EQ(host.workspace->selectionOfKind(SelectionKind::Walls).size(), 2u) << "the selection stays";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
