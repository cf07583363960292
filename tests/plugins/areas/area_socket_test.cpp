// Area requests over a real controller and socket to the fake robot, with a
// short deadline: a maintenance area drawn and an elevator left return at
// once, the GUI thread serving its timers while the answer is pending; on a
// robot that stops answering they are said after the deadline with the area
// move's words, naming the step (and the elevator) and the robot, a refused
// area the same way; the elevator's select workmode is left whatever the
// answer. Both are pictured in Chinese at 1024 x 768. An area move answered
// after its deadline, failed or ended by the controller's own request time-out
// while the robot's next list shows it, leaves selected only what the robot
// holds, and the next move sends that.
#include "areas/common/area_commands.h"
#include "areas/common/area_metadata.h"
#include "areas/elevator_area/elevator_area_commands.h"
#include "areas/maintenance_area/maintenance_area_commands.h"
#include "host_api/commands/request_follower.h"
#include "host_api/workmodes/host_workmode_ids.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/dropped_reply_watch.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_workspace_host.h"
#include "support/app/gui_thread_hold.h"
#include "support/app/recording_command_manager.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/sent_moves.h"
#include "support/app/late_move_rows.h"
#include "support/app/socket_robot.h"
#include "support/test_executable.h"

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

using namespace std::chrono_literals;
using pilotdeck::test::FakeRobot;

// Longer than a command may hold the GUI thread, so a command that waited for it shows.
constexpr std::chrono::milliseconds deadline{200};
// The watch looks at the answer once a period; the rest is for a loaded machine.
constexpr std::chrono::milliseconds boxWait = deadline + detail::followPeriod + 5s;

class AreaSocketTest : public testing::Test {
protected:
    AreaSocketTest()
    {
        host_.context->addService(commands_);
        host_.context->addService(main_);
        host_.robots->setSelectedRobot(robot_.robot());
        connected_ = robot_.connect();
        // Connected, it stops answering.
        robot_.fake().onOther(FakeRobot::never());
        EXPECT_TRUE(maintenance_->initialize(pluginHost_));
        EXPECT_TRUE(elevator_->initialize(pluginHost_));
    }
    ~AreaSocketTest() override
    {
        elevator_->finalize();
        maintenance_->finalize();
        host_.robots->setSelectedRobot(nullptr);
        host_.context->removeService(main_);
        host_.context->removeService(commands_);
    }
    template <class Command, class Plugin>
    boost::shared_ptr<Command> command(const Plugin& plugin)
    {
        for (const auto& made : plugin->commands()) {
            if (const auto typed = boost::dynamic_pointer_cast<Command>(made.command)) {
                typed->setAnswerWait(deadline);
                return typed;
            }
        }
        ADD_FAILURE() << "no such command";
        return nullptr;
    }
    // Elevator E1 selected under the select workmode, and its leave asked for and confirmed.
    void leaveElevator()
    {
        command<SelectElevatorAreaCommand>(elevator_)->execute(nullptr);
        RectangleArea lift({0, 1}, {2, 1}, 0.8f, ArtifactUsage::ElevatorArea);
        lift.id = 5;
        lift.metadata[area_keys::elevatorId] = "E1";
        host_.robots->robotData().areas.push_back(lift);
        robot_.data().areas.push_back(lift);
        host_.workspace->addAreaItem(int(lift.usage), lift);
        prompts_->answerDialog(QDialog::Accepted);
        const auto leave = command<LeaveElevatorAreaCommand>(elevator_);
        ASSERT_NE(leave, nullptr);
        leave->execute(nullptr);
    }
    // The box after the command, within the deadline's bound.
    bool boxCame(size_t shown)
    {
        return QTest::qWaitFor([&] { return prompts_->boxes().size() > shown; }, int(boxWait.count()));
    }
    // Whether the robot got a request of that command word.
    bool received(const std::string& word) const
    {
        for (const Json::Value& request : robot_.fake().requests())
            if (request["command"].asString() == word) return true;
        return false;
    }

    ScriptedPromptRunner::Scope prompts_;
    FakeWorkspaceHost host_;
    SocketRobot robot_;
    bool connected_ = false;
    boost::shared_ptr<RecordingCommandManager> commands_ = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<FakePilotDeckMain> main_ = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<FakePluginHost> pluginHost_ = boost::make_shared<FakePluginHost>(host_.context);
    boost::shared_ptr<MaintenanceAreaPlugin> maintenance_ = boost::make_shared<MaintenanceAreaPlugin>();
    boost::shared_ptr<ElevatorAreaPlugin> elevator_ = boost::make_shared<ElevatorAreaPlugin>();
};

TEST_F(AreaSocketTest, an_area_draw_and_an_elevator_leave_return_at_once_and_are_said_after_the_answer_or_deadline)
{
    ASSERT_TRUE(connected_);
    const std::string timeOut = "The robot did not answer in time. The change may still take effect.";
    struct Row {
        const char* name;
        // Answered with no; every other word goes unanswered.
        const char* refused;
        std::function<void()> act;
        const char* word;
        std::string title;
        std::string text;
    } const rows[] = {
        {"area draw", nullptr,
         [this] { command<DrawMaintenanceAreaMapCommand>(maintenance_)->onBoxDrawn(core::RectangleF(1, 2, 4, 2)); },
         "addrectanglearea", "Warning", timeOut + "\nStep: add a maintenance area\nRobot: SN-0042"},
        {"refused area draw", "addrectanglearea",
         [this] { command<DrawMaintenanceAreaMapCommand>(maintenance_)->onBoxDrawn(core::RectangleF(1, 2, 4, 2)); },
         "addrectanglearea", "Error", "The robot refused the change.\nStep: add a maintenance area\nRobot: SN-0042"},
        {"elevator leave", nullptr, [this] { leaveElevator(); }, "leaveelevator", "Warning",
         timeOut + "\nStep: leave the elevator\nElevator: E1\nRobot: SN-0042"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        robot_.fake().onOther(FakeRobot::never());
        if (row.refused) robot_.fake().on(row.refused, FakeRobot::reply(false));
        const size_t shown = prompts_->boxes().size();
        pilotdeck::test::GuiThreadHold hold;
        row.act();
        EXPECT_LT(hold.longest(), 100ms) << "the command returns at once";
        if (!row.refused) {
            static_cast<void>(hold.serveUntil([] { return false; }, deadline * 3 / 4));
            EXPECT_LT(hold.longest(), 100ms) << "the GUI thread served its timer while the answer was pending";
            EXPECT_EQ(prompts_->boxes().size(), shown) << "nothing is said before the deadline";
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return received(row.word); }, 5000));
        EXPECT_EQ(host_.workspace->findWorkmode(host_workmode_ids::selectRectangleArea), nullptr)
            << "the select workmode is left whatever the answer";
        ASSERT_TRUE(boxCame(shown));
        if (!row.refused) EXPECT_GE(hold.elapsed(), deadline) << "said after the deadline";
        EXPECT_EQ(prompts_->boxes().back().title.toStdString(), row.title);
        EXPECT_EQ(prompts_->boxes().back().text.toStdString(), row.text);
        // The robot holds no new area: none is shown.
        std::vector<RectangleArea> areas;
        host_.workspace->areaItemsOfKind(int(ArtifactUsage::MaintenanceArea), areas);
        EXPECT_TRUE(areas.empty());
    }
}

TEST_F(AreaSocketTest, both_read_in_chinese_on_a_1024_by_768_screen)
{
    ASSERT_TRUE(connected_);
    const std::string plugins = pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS);
    struct Row {
        const char* plugin;
        std::function<void()> act;
        std::string text;
        const char* picture;
    } const rows[] = {
        {"maintenance_area",
         [this] { command<DrawMaintenanceAreaMapCommand>(maintenance_)->onBoxDrawn(core::RectangleF(1, 2, 4, 2)); },
         "机器人未及时响应，更改可能仍会生效。\n步骤：添加维护区域\n机器人：SN-0042", "zh_maintenance_area_draw_no_answer"},
        {"elevator_area", [this] { leaveElevator(); },
         "机器人未及时响应，更改可能仍会生效。\n步骤：离开电梯\n电梯：E1\n机器人：SN-0042", "zh_elevator_leave_no_answer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.plugin);
        const ChineseTranslators chinese(plugins + "/pilotdeck.plugin." + row.plugin);
        ASSERT_TRUE(chinese.loaded());
        const size_t shown = prompts_->boxes().size();
        row.act();
        ASSERT_TRUE(boxCame(shown));
        const MessageBoxPrompt& box = prompts_->boxes().back();
        EXPECT_EQ(box.title.toStdString(), "警告");
        EXPECT_EQ(box.text.toStdString(), row.text);
        EXPECT_FALSE(saveBoxOverWindow(box, nullptr, QRect(), QSize(1024, 768), row.picture).empty());
    }
}

TEST_F(AreaSocketTest, an_area_move_answered_after_its_deadline_leaves_selected_only_what_the_robot_holds)
{
    ASSERT_TRUE(connected_);
    const auto quickTimeOut = lateMoveTimeOut(deadline);
    using Move = AreaMoveCommand<MoveMaintenanceAreaCommand, MaintenanceAreaPlugin>;
    const auto move = command<Move>(maintenance_);
    ASSERT_NE(move, nullptr);
    RectangleArea held({1, 1}, {3, 1}, 0.5f, ArtifactUsage::MaintenanceArea);
    held.id = 4;
    RectangleArea dragged = held;
    dragged.rect = core::OrientedRect(2, 1, 4, 1, 0.5f);
    constexpr int usage = int(ArtifactUsage::MaintenanceArea);
    SocketRobot* robot = &robot_;
    // The robot's list of areas, as the plug-in's robot data holds it.
    const auto setHeld = [this, &robot](const RectangleArea& area) {
        host_.robots->robotData().areas = {area};
        robot->data().areas = {area};
    };
    const auto selectedAt = [this](float startX) {
        std::vector<RectangleArea> areas;
        host_.workspace->areaItemsOfKind(usage, areas);
        return areas.size() == 1 && areas.front().rect.startX == startX;
    };
    for (const LateMoveRow& row : lateMoveRows()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<SocketRobot> quick;
        robot = &robot_;
        if (row.controllerTimesOut) {
            quick = std::make_unique<SocketRobot>(quickTimeOut);
            host_.robots->setSelectedRobot(quick->robot());
            ASSERT_TRUE(quick->connect());
            robot = quick.get();
        }
        DroppedReplyWatch dropped;
        setHeld(held);
        host_.workspace->clearAreaItems();
        host_.workspace->addAreaItem(usage, dragged);
        const auto replyAt = row.controllerTimesOut ? quickTimeOut.requestTimeout + deadline : deadline * 2;
        robot->fake().on("editrectanglearea", FakeRobot::replyAfter(replyAt, row.answer));
        const size_t shown = prompts_->boxes().size();
        move->onAreaMoved(dragged);
        ASSERT_EQ(prompts_->boxes().size(), shown + 1);
        EXPECT_EQ(prompts_->boxes().back().text.toStdString(),
                  "The robot did not answer in time. The change may still take effect.\nStep: move maintenance area 4"
                  "\nRobot: SN-0042");
        EXPECT_TRUE(selectedAt(held.rect.startX)) << "where the robot held it at the deadline";
        if (row.controllerTimesOut)
            ASSERT_TRUE(dropped.waitForDrop(replyAt + boxWait)) << "the robot's answer came before the time-out";
        if (row.nextListShowsIt) setHeld(dragged);
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectedAt(dragged.rect.startX); }, int(boxWait.count())))
            << "the area stays selected where the robot no longer has it";

        // The next drag starts from what the robot holds.
        setHeld(dragged);
        robot->fake().on("editrectanglearea", FakeRobot::reply(true));
        std::vector<RectangleArea> next;
        host_.workspace->areaItemsOfKind(usage, next);
        ASSERT_EQ(next.size(), 1u);
        const core::OrientedRect& at = next.front().rect;
        next.front().rect = core::OrientedRect(at.startX + 0.5f, at.startY, at.endX + 0.5f, at.endY, at.halfWidth);
        move->onAreaMoved(next.front());
        const auto sent = pilotdeck::test::lastEditedArea(robot->fake());
        ASSERT_TRUE(sent);
        EXPECT_FLOAT_EQ(sent->rect.startX, dragged.rect.startX + 0.5f);
        EXPECT_EQ(prompts_->boxes().size(), shown + 1);
        if (row.nextListShowsIt && !row.controllerTimesOut) {
            EXPECT_FALSE(saveBoxOverWindow(prompts_->boxes().back(), nullptr, QRect(), QSize(1024, 768),
                                           "area_move_late_said_once").empty());
        }
        host_.robots->setSelectedRobot(robot_.robot());
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
