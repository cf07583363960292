// Wall requests over a real controller and socket to the fake robot: every
// drawing and the erase return at once, the GUI thread serving its timers
// while the answer is pending; on a robot that stops answering each says the
// area move's time-out once after a short deadline, titled by the command and
// naming the robot, and a refused wall is said the same way; a robot that
// goes while a drawn wall waits is said once as an unfinished action, in Chinese.
// A wall move on a frozen robot is said once, naming the wall and the robot,
// even when the link is dropped while its box is up; one answered after its
// deadline (also one the controller's own request time-out ended) leaves
// selected only what the robot holds, and the next move sends that, unless
// the operator has dragged on.
#include "commands/virtual_wall_commands.h"

#include "host_command_fixture.h"
#include "host_api/commands/request_follower.h"
#include "host_api/commands/unfinished_actions.h"
#include "support/app/gui_thread_hold.h"
#include "support/app/office_plan.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/dropped_reply_watch.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/sent_moves.h"
#include "support/app/late_move_rows.h"
#include "support/app/socket_robot.h"
#include "workmodes/selection_kind.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

// Longer than a command may hold the GUI thread, so a command that waited for it shows.
constexpr std::chrono::milliseconds deadline{200};
// The watch looks at the answer once a period; the rest is for a loaded machine.
constexpr std::chrono::milliseconds boxWait = deadline + detail::followPeriod + 5s;
const std::string timeOut = "The robot did not answer in time. The change may still take effect.";
const std::string robotLine = "\nRobot: SN-0042";

struct WallSocketTest : HostCommandFixture {
    WallSocketTest()
    {
        host.robots->setSelectedRobot(socket.robot());
        connected = socket.connect();
    }
    ~WallSocketTest() override { host.robots->setSelectedRobot(nullptr); }

    template <class Command>
    void drawWith(std::chrono::milliseconds wait, const std::vector<QPoint>& path)
    {
        const auto command = make<Command>();
        command->setAnswerWait(wait);
        run(*command);
        host.press(Qt::LeftButton, path.front());
        for (size_t i = 1; i < path.size(); ++i) host.move(path[i], Qt::LeftButton);
        host.release(Qt::LeftButton, path.back());
    }
    // "title: text".
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> out;
        for (const MessageBoxPrompt& box : prompts->boxes())
            out.push_back(box.title.toStdString() + ": " + box.text.toStdString());
        return out;
    }

    // The box over the office plan the wall was drawn on, on a 1024 x 768 screen.
    static std::string savePictureOverMap(const MessageBoxPrompt& box, const std::string& name)
    {
        QPixmap plan(800, 600);
        QPainter painter(&plan);
        paintOfficePlan(painter);
        painter.end();
        QLabel map;
        map.setPixmap(plan);
        return saveBoxOverWindow(box, &map, QRect(QPoint(112, 84), plan.size()), QSize(1024, 768), name);
    }

    ScriptedPromptRunner::Scope prompts;
    SocketRobot socket;
    bool connected = false;
};

TEST_F(WallSocketTest, every_wall_request_returns_at_once_and_a_missing_or_refused_answer_is_said_after_it)
{
    ASSERT_TRUE(connected);
    using pilotdeck::test::FakeRobot;
    const std::vector<QPoint> line{{100, 100}, {200, 100}};
    const std::vector<QPoint> box{{300, 100}, {200, 250}, {100, 400}};
    struct Row {
        const char* name;
        // Answered with no; every other word goes unanswered.
        const char* refused;
        std::function<void(WallSocketTest&)> act;
        std::string said;
    } const rows[] = {
        {"line", nullptr, [&](WallSocketTest& t) { t.drawWith<DrawLineWallCommand>(deadline, line); },
         "Draw Line Wall: " + timeOut + robotLine},
        {"rectangle", nullptr,
         [&](WallSocketTest& t) { t.drawWith<DrawRectangleWallCommand>(deadline, box); },
         "Draw Rectangle Wall: " + timeOut + robotLine},
        {"curve", nullptr, [&](WallSocketTest& t) { t.drawWith<DrawCurveWallCommand>(deadline, box); },
         "Draw Curve Wall: " + timeOut + robotLine},
        {"refused line", "addwall",
         [&](WallSocketTest& t) { t.drawWith<DrawLineWallCommand>(deadline, line); },
         "Draw Line Wall: The robot refused the change." + robotLine},
        {"erase", nullptr,
         [](WallSocketTest& t) {
             const std::vector<core::Line> walls{{1, 1, 2, 1, 7}, {1, 2, 2, 2, 3}};
             t.host.robots->robotData().walls = walls;
             t.socket.data().walls = walls;
             t.run(*t.make<SelectWallCommand>());
             for (const core::Line& wall : walls)
                 t.host.workspace->addSelection(wall, SelectionKind::Walls, wallColour, false);
             const auto erase = t.make<EraseWallCommand>();
             erase->setAnswerWait(deadline);
             t.run(*erase);
         },
         "Erase Wall: " + timeOut + "\nWalls: 7, 3" + robotLine},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        socket.fake().onOther(FakeRobot::never());
        if (row.refused) socket.fake().on(row.refused, FakeRobot::reply(false));
        const size_t requests = socket.fake().requestCount();
        const size_t shown = prompts->boxes().size();
        pilotdeck::test::GuiThreadHold hold;
        row.act(*this);
        EXPECT_LT(hold.longest(), 100ms) << "the command returns at once";
        if (!row.refused) {
            static_cast<void>(hold.serveUntil([] { return false; }, deadline * 3 / 4));
            EXPECT_LT(hold.longest(), 100ms) << "the GUI thread served its timer while the answer was pending";
            EXPECT_EQ(prompts->boxes().size(), shown) << "nothing is said before the deadline";
        }
        EXPECT_TRUE(socket.fake().waitForRequests(requests + 1)) << "sent";
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->boxes().size() > shown; }, int(boxWait.count())));
        if (!row.refused) EXPECT_GE(hold.elapsed(), deadline) << "said after the deadline";
        EXPECT_EQ(boxes().back(), row.said);
        if (row.name == std::string("line"))
            EXPECT_FALSE(savePictureOverMap(prompts->boxes().back(), "wall_draw_no_answer_over_map").empty());
        // The robot holds no wall of it: none is shown.
        EXPECT_TRUE(host.workspace->selectionOfKind(SelectionKind::Walls).empty());
        host.workspace->resetWorkmodes();
    }
}

TEST_F(WallSocketTest, a_robot_that_goes_while_a_drawn_wall_waits_is_said_once_in_chinese)
{
    ASSERT_TRUE(connected);
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    socket.fake().onOther([this](const Json::Value&, pilotdeck::test::FakeRobotPeer& peer) {
        socket.fake().setHangUpOnAccept(true);
        peer.close();
    });
    // Long enough for the loss to come first.
    drawWith<DrawLineWallCommand>(std::chrono::seconds(5), {{100, 100}, {200, 100}});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompts->boxes().empty(); }, 5000));
    // The robot manager's report of the loss comes after: nothing more is said.
    UnfinishedActions::instance().robotLost("SN-0042");
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "绘制直线墙: 与机器人 SN-0042 的连接在执行“绘制直线墙”时断开：该操作可能未完成。"}));
}

// The wall as the robot holds it, and as the move workmode leaves it after a drag.
const core::Line heldWall{1, 1, 2, 1, 5};
const core::Line draggedWall{2, 1, 3, 1, 5};

TEST_F(WallSocketTest, a_wall_move_on_a_frozen_robot_is_said_once_naming_the_robot_and_the_wall_in_chinese)
{
    ASSERT_TRUE(connected);
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    socket.fake().onOther(pilotdeck::test::FakeRobot::never());
    host.robots->robotData().walls = {heldWall};
    // The program drops the silent robot's link while the box is up.
    prompts->onBox([](const MessageBoxPrompt&) {
        UnfinishedActions::instance().robotLost("SN-0042");
        QCoreApplication::processEvents();
    });
    const auto move = make<MoveWallCommand>();
    move->setAnswerWait(deadline);
    move->onWallsMoved({draggedWall});
    QCoreApplication::processEvents();
    prompts->onBox({});
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "移动虚拟墙: 机器人未及时响应，更改可能仍会生效。\n虚拟墙：5\n机器人：SN-0042"}));
    if (!prompts->boxes().empty()) {
        EXPECT_FALSE(savePictureOverMap(prompts->boxes().front(), "wall_move_frozen_said_once").empty());
    }
}

TEST_F(WallSocketTest, a_wall_move_answered_after_its_deadline_leaves_selected_only_what_the_robot_holds)
{
    ASSERT_TRUE(connected);
    using pilotdeck::test::FakeRobot;
    const auto quickTimeOut = lateMoveTimeOut(deadline);
    const auto move = make<MoveWallCommand>();
    move->setAnswerWait(deadline);
    for (const LateMoveRow& row : lateMoveRows()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<SocketRobot> quick;
        SocketRobot* robot = &socket;
        if (row.controllerTimesOut) {
            quick = std::make_unique<SocketRobot>(quickTimeOut);
            host.robots->setSelectedRobot(quick->robot());
            ASSERT_TRUE(quick->connect());
            robot = quick.get();
        }
        DroppedReplyWatch dropped;
        host.robots->robotData().walls = {heldWall};
        host.workspace->clearSelection();
        host.workspace->addSelection(draggedWall, SelectionKind::Walls, wallColour, false);
        const auto replyAt = row.controllerTimesOut ? quickTimeOut.requestTimeout + deadline : deadline * 2;
        robot->fake().on("movelines", FakeRobot::replyAfter(replyAt, row.answer));
        const size_t shown = prompts->boxes().size();
        move->onWallsMoved({draggedWall});
        ASSERT_EQ(prompts->boxes().size(), shown + 1);
        EXPECT_EQ(boxes().back(), "Move Wall: " + timeOut + "\nWall: 5" + robotLine);
        const auto selectedAt = [this](float startX) {
            const std::vector<core::Line> walls = host.workspace->selectionOfKind(SelectionKind::Walls);
            return walls.size() == 1 && walls.front().startX == startX;
        };
        EXPECT_TRUE(selectedAt(heldWall.startX)) << "where the robot held it at the deadline";
        if (row.controllerTimesOut)
            ASSERT_TRUE(dropped.waitForDrop(replyAt + boxWait)) << "the robot's answer came before the time-out";
        if (row.nextListShowsIt) host.robots->robotData().walls = {draggedWall};
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectedAt(draggedWall.startX); }, int(boxWait.count())))
            << "the wall stays selected where the robot no longer has it";

        // The next drag starts from what the robot holds.
        robot->fake().on("movelines", FakeRobot::reply(true));
        std::vector<core::Line> next = host.workspace->selectionOfKind(SelectionKind::Walls);
        for (core::Line& wall : next) {
            wall.startX += 0.5f;
            wall.endX += 0.5f;
        }
        host.robots->robotData().walls = {draggedWall};
        move->onWallsMoved(next);
        const std::vector<core::Line> sent = pilotdeck::test::lastMovedLines(robot->fake());
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_FLOAT_EQ(sent.front().startX, draggedWall.startX + 0.5f);
        EXPECT_EQ(prompts->boxes().size(), shown + 1);
        host.robots->setSelectedRobot(socket.robot());
    }
}

TEST_F(WallSocketTest, a_drag_before_the_late_answer_keeps_the_operators_walls)
{
    ASSERT_TRUE(connected);
    // What earlier cases left to follow has ended with their workspaces.
    ASSERT_TRUE(QTest::qWaitFor([] { return detail::followsUnderWay() == 0; }, int(boxWait.count())));
    host.robots->robotData().walls = {heldWall};
    host.workspace->addSelection(draggedWall, SelectionKind::Walls, wallColour, false);
    socket.fake().on("movelines", pilotdeck::test::FakeRobot::replyAfter(deadline * 2, true));
    const auto move = make<MoveWallCommand>();
    move->setAnswerWait(deadline);
    move->onWallsMoved({draggedWall});
    ASSERT_EQ(detail::followsUnderWay(), 1);

    // The operator drags the wall on, as the move workmode redraws it; then the robot's list shows the first move.
    const core::Line operators{1, 3, 2, 3, 5};
    host.workspace->removeSelection(SelectionKind::Walls, operators.id);
    host.workspace->addSelection(operators, SelectionKind::Walls, wallColour, true);
    host.robots->robotData().walls = {draggedWall};
    ASSERT_TRUE(QTest::qWaitFor([] { return detail::followsUnderWay() == 0; }, int(boxWait.count())))
        << "the follow goes on under the operator's drag";
    const std::vector<core::Line> walls = host.workspace->selectionOfKind(SelectionKind::Walls);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_FLOAT_EQ(walls.front().startY, operators.startY);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
