// Area edits and scheduling-point saves over a real controller and socket to
// the simulated robot, which keeps what it is sent: a forbidden area's edit, a
// restricted one's on a robot without the edit request, and a save of
// scheduling points return at once on a robot that froze, are said at their
// deadline naming the area and the robot, and leave the robot holding the
// edited area once it answers again, as they do on a robot that answers.
// Pictured in Chinese at 1024 x 768.
#include "areas/common/area_commands.h"
#include "areas/common/scheduling_point_member.h"
#include "areas/forbidden_area/forbidden_area_commands.h"
#include "areas/schedule_area/schedule_area_commands.h"
#include "host_api/commands/request_follower.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_workspace_host.h"
#include "support/app/gui_thread_hold.h"
#include "support/app/recording_command_manager.h"
#include "support/app/schedule_deadline.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/simulated_socket_robot.h"
#include "support/test_executable.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

using namespace std::chrono_literals;

// Longer than a command may hold the GUI thread, so a command that waited for it shows.
constexpr std::chrono::milliseconds editDeadline{200};
const std::string editNoAnswer = "The robot did not answer in time. The change may still take effect.";

// An area as the robot holds it before the change: 2 m long, 1 m wide.
RectangleArea editedAreaAsHeld(uint32_t id, ArtifactUsage usage)
{
    RectangleArea made({0, 0}, {2, 0}, 0.5f, usage);
    made.id = id;
    return made;
}

class AreaEditSocketTest : public testing::Test {
protected:
    // One change of an area the robot holds, and what it leaves the robot holding.
    struct Row {
        const char* name;
        RectangleArea held;
        // A robot that has no edit request.
        bool lacksEdit;
        std::function<void(AreaEditSocketTest&)> act;
        // The area requests it sends, in order.
        std::vector<std::string> words;
        std::function<bool(const RectangleArea&)> edited;
        // The robot numbers the area anew.
        bool renumbered;
        // How a box names the area.
        const char* named;
    };
    static bool widened(const RectangleArea& area) { return std::abs(area.rect.halfWidth - 0.8f) < 1e-4f; }
    static std::vector<Row> rows()
    {
        return {
            {"forbidden edit", editedAreaAsHeld(8, ArtifactUsage::ForbiddenArea), false,
             [](AreaEditSocketTest& t) { t.editWidened<EditForbiddenAreaCommand>(t.forbidden_); },
             {"removerectangleareabyids", "addrectanglearea"}, widened, true, "Area: 8"},
            {"restricted edit, no edit request", editedAreaAsHeld(5, ArtifactUsage::RestrictedArea), true,
             [](AreaEditSocketTest& t) { t.editWidened<EditScheduleAreaCommand>(t.schedule_); },
             {"editrectanglearea", "removerectangleareabyids", "addrectanglearea"}, widened, false,
             "Area: 5"},
            {"scheduling point save", editedAreaAsHeld(6, ArtifactUsage::RestrictedArea), false,
             [](AreaEditSocketTest& t) { t.savePoint(); }, {"addrectanglearea"},
             [](const RectangleArea& area) {
                 std::vector<core::Location> points;
                 return readRestrictedLocations(area.metadata, points) && points.size() == 1 && points[0].x == 1.5;
             },
             false, "Area: 6"},
        };
    }

    AreaEditSocketTest()
    {
        host_.context->addService(commands_);
        host_.context->addService(main_);
        host_.robots->setSelectedRobot(robot_.robot());
        connected_ = robot_.connect();
        EXPECT_TRUE(schedule_->initialize(pluginHost_));
        EXPECT_TRUE(forbidden_->initialize(pluginHost_));
        // As the host does once the plug-ins are in: the point manager's dependency is bound.
        EXPECT_TRUE(host_.context->startAllServices());
    }
    ~AreaEditSocketTest() override
    {
        forbidden_->finalize();
        schedule_->finalize();
        host_.robots->setSelectedRobot(nullptr);
        host_.context->removeService(main_);
        host_.context->removeService(commands_);
    }
    template <class Command, class Plugin>
    boost::shared_ptr<Command> find(const Plugin& plugin)
    {
        for (const auto& made : plugin->commands())
            if (const auto typed = boost::dynamic_pointer_cast<Command>(made.command)) return typed;
        ADD_FAILURE() << "no such command";
        return nullptr;
    }
    // Its dialog's width set to 1.6 m and accepted.
    template <class Command, class Plugin>
    void editWidened(const Plugin& plugin)
    {
        prompts_->actOnDialog([](QDialog& dialog) {
            dialog.findChild<QDoubleSpinBox*>("spinBoxWidth")->setValue(1.6);
            QTest::mouseClick(dialog.findChild<QPushButton*>("BtnOK"), Qt::LeftButton);
            return dialog.result();
        });
        const auto edit = find<Command>(plugin);
        edit->setAnswerWait(editDeadline);
        edit->execute(nullptr);
    }
    // The restricted manager's panel over the selected area, its answers watched for the deadline.
    SchedulingPointPanelBase* openPanel()
    {
        const auto manager = find<ExtraRestrictedPointMgrCommand>(schedule_);
        manager->execute(nullptr);
        if (manager->panel()) manager->panel()->setAnswerWait(editDeadline);
        return manager->panel();
    }
    // The selected area's first scheduling point, added in its panel.
    void savePoint()
    {
        SchedulingPointPanelBase* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        panel->addAt({1.5, 2, 0});
    }
    // The robot alone holds it of its usage, and it is the one selected.
    void holdAndSelect(const RectangleArea& area)
    {
        auto& controller = *robot_.controller();
        for (const auto& request : {controller.clearRectangleAreas(area.usage), controller.addRectangleArea(area.usage, area)})
            ASSERT_TRUE(answered(request) && request.get().result);
        robot_.data().areas = {area};
        host_.robots->robotData().areas = {area};
        host_.workspace->clearAreaItems();
        host_.workspace->addAreaItem(int(area.usage), area);
    }
    template <class Future>
    static bool answered(const Future& future)
    {
        const auto bound = pilotdeck::test::schedule::withMargin(defaultAnswerWait);
        return future.wait_for(boost::chrono::milliseconds(bound.count())) == boost::future_status::ready;
    }
    // What the robot holds of the usage, asked after everything sent before.
    std::vector<RectangleArea> robotAreas(ArtifactUsage usage)
    {
        const auto areas = robot_.controller()->getRectangleAreas(usage);
        if (!answered(areas)) {
            ADD_FAILURE() << "the robot did not answer";
            return {};
        }
        return areas.get();
    }
    // The area requests the robot took since the first `from` requests.
    std::vector<std::string> areaWords(size_t from)
    {
        std::vector<std::string> words;
        const auto requests = robot_.simulated().requests();
        for (size_t i = from; i < requests.size(); ++i) {
            const std::string word = requests[i]["command"].asString();
            if (word.find("rectanglearea") != std::string::npos && word.rfind("get", 0) != 0) words.push_back(word);
        }
        return words;
    }
    // What the row leaves the robot holding of the usage: the edited area only.
    void expectEdited(const Row& row, size_t from)
    {
        const auto areas = robotAreas(row.held.usage);
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_TRUE(row.edited(areas[0]));
        EXPECT_EQ(areas[0].id != row.held.id, row.renumbered);
        EXPECT_EQ(areaWords(from), row.words);
    }
    bool boxCame(size_t shown)
    {
        return QTest::qWaitFor([&] { return prompts_->boxes().size() > shown; },
                               pilotdeck::test::schedule::deadlineMs(editDeadline + detail::followPeriod));
    }

    ScriptedPromptRunner::Scope prompts_;
    FakeWorkspaceHost host_;
    SimulatedSocketRobot robot_{"SN-0042", "Robot SN-0042"};
    bool connected_ = false;
    boost::shared_ptr<RecordingCommandManager> commands_ = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<FakePilotDeckMain> main_ = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<FakePluginHost> pluginHost_ = boost::make_shared<FakePluginHost>(host_.context);
    boost::shared_ptr<ScheduleAreaPlugin> schedule_ = boost::make_shared<ScheduleAreaPlugin>();
    boost::shared_ptr<ForbiddenAreaPlugin> forbidden_ = boost::make_shared<ForbiddenAreaPlugin>();
};

TEST_F(AreaEditSocketTest, on_a_frozen_robot_an_edit_or_a_point_save_returns_at_once_and_is_said_at_its_deadline)
{
    ASSERT_TRUE(connected_);
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        holdAndSelect(row.held);
        const size_t from = robot_.simulated().requests().size();
        if (row.lacksEdit) {
            // It says so, then freezes.
            robot_.simulated().lackWord("editrectanglearea");
            robot_.simulated().stopAnsweringAfter("editrectanglearea");
        } else {
            robot_.simulated().stopAnswering();
        }
        const size_t shown = prompts_->boxes().size();
        pilotdeck::test::GuiThreadHold hold;
        row.act(*this);
        EXPECT_LT(hold.longest(), 100ms) << "the command returns at once: held " << hold.longest().count() << " ms";
        static_cast<void>(hold.serveUntil([] { return false; }, editDeadline * 3 / 4));
        EXPECT_LT(hold.longest(), 100ms) << "the GUI thread served its timer while the answers were pending";
        EXPECT_EQ(prompts_->boxes().size(), shown) << "nothing is said before the deadline";
        ASSERT_TRUE(boxCame(shown));
        EXPECT_GE(hold.elapsed(), editDeadline) << "said at the deadline";
        EXPECT_EQ(prompts_->boxes().back().title.toStdString(), "Warning");
        EXPECT_EQ(prompts_->boxes().back().text.toStdString(),
                  editNoAnswer + "\n" + row.named + "\nRobot: SN-0042");
        // Answering again, it takes what waited in order: the removal before the add.
        robot_.simulated().resumeAnswering();
        expectEdited(row, from);
        EXPECT_EQ(prompts_->boxes().size(), shown + 1) << "said once";
    }
}

TEST_F(AreaEditSocketTest, on_a_robot_that_answers_an_edit_or_a_point_save_leaves_it_holding_the_edited_area)
{
    ASSERT_TRUE(connected_);
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        holdAndSelect(row.held);
        const size_t from = robot_.simulated().requests().size();
        if (row.lacksEdit) robot_.simulated().lackWord("editrectanglearea");
        row.act(*this);
        expectEdited(row, from);
        pilotdeck::test::GuiThreadHold hold;
        static_cast<void>(hold.serveUntil([] { return false; }, editDeadline + 2 * detail::followPeriod));
        EXPECT_TRUE(prompts_->boxes().empty()) << "nothing is said";
    }
    EXPECT_FALSE(find<EditScheduleAreaCommand>(schedule_)->editRequest().supported());
}

TEST_F(AreaEditSocketTest, a_frozen_robots_edit_and_point_save_read_in_chinese_on_a_1024_by_768_screen)
{
    ASSERT_TRUE(connected_);
    const std::string plugins = pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS);
    SchedulingPointPanelBase* panel = nullptr;
    struct ChineseRow {
        const char* plugin;
        RectangleArea held;
        std::function<void()> act;
        std::string text;
        const char* picture;
    } const chineseRows[] = {
        {"forbidden_area", editedAreaAsHeld(8, ArtifactUsage::ForbiddenArea),
         [this] { editWidened<EditForbiddenAreaCommand>(forbidden_); },
         "机器人未及时响应，更改可能仍会生效。\n区域：8\n机器人：SN-0042", "zh_forbidden_area_edit_no_answer"},
        {"schedule_area", editedAreaAsHeld(6, ArtifactUsage::RestrictedArea),
         [&panel, this] {
             panel = openPanel();
             ASSERT_NE(panel, nullptr);
             panel->addAt({1.5, 2, 0});
             panel->resize(260, 600);
             panel->show();
         },
         "机器人未及时响应，更改可能仍会生效。\n区域：6\n机器人：SN-0042", "zh_scheduling_points_save_no_answer"},
    };
    for (const ChineseRow& row : chineseRows) {
        SCOPED_TRACE(row.plugin);
        const ChineseTranslators chinese(plugins + "/pilotdeck.plugin." + row.plugin);
        ASSERT_TRUE(chinese.loaded());
        holdAndSelect(row.held);
        robot_.simulated().stopAnswering();
        const size_t shown = prompts_->boxes().size();
        row.act();
        ASSERT_TRUE(boxCame(shown));
        const MessageBoxPrompt& box = prompts_->boxes().back();
        EXPECT_EQ(box.title.toStdString(), "警告");
        EXPECT_EQ(box.text.toStdString(), row.text);
        // The panel docked at the left of the window, under the ribbon.
        EXPECT_FALSE(saveBoxOverWindow(box, panel, QRect(0, 120, 260, 600), QSize(1024, 768), row.picture).empty());
        robot_.simulated().resumeAnswering();
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
