// POI changes over a real controller and socket to the simulated robot, the
// plug-in waiting in instant rounds: an add, an edit, an erase and a clear
// that the robot holds unanswered are said at the wait's deadline as changes
// it may still make, and the robot's next POI refresh shows what it made of them.
// The same changes with the robot killed during the wait are logged as a
// connection failure and said once, as unfinished actions. Pictured in Chinese.
#include "poi/plugin/poi_plugin.h"

#include "controller/controller_impl.h"
#include "controller/data_model/nrvn_robot_client_data_model_holder.h"
#include "controller/update_info_item.h"
#include "host_api/commands/unfinished_actions.h"
#include "host_api/robots/robot.h"
#include "plugins/poi/poi_plugin_fixture.h"
#include "plugins/poi/scripted_poi_dialog.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/simulated_robot/simulated_robot.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using robot_platforms::kairon::ctrl::Controller;
using robot_platforms::kairon::ctrl::ControllerImpl;
using robot_platforms::kairon::ctrl::UpdateInfoItem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr int waitRounds = PoiRobotSync::commandRounds.count;
const std::string timeOut = "The robot did not answer in time. The change may still take effect.";
const std::string robotNamed = "Robot: Lobby bot (SN-0042)";
const std::vector<std::string> robotsOwn{"Reception", "Store room", "Workshop"};

enum class Change { add, erase, clear, edit };

class PoiSilentRobotTest : public PoiHostFixture {
protected:
    PoiSilentRobotTest()
    {
        robot_->setRobotControllerAndData(controller_, &holder_.model(), &holder_);
        host_.robots->setSelectedRobot(robot_);
        const auto connected = controller_->asyncConnect("127.0.0.1", simulated_.port());
        connected_ = connected.wait_for(boost::chrono::seconds(20)) == boost::future_status::ready &&
                     connected.get().code == 0;
        if (connected_) {
            holder_.addWatchRobot(robot_);
            refreshPois();
        }
        plugin_->setPluginDirectory(poiPluginFolder);
        plugin_->setWaitPolicy(wait_);
        plugin_->setDialogFactory([](const boost::shared_ptr<PoiPlugin>&) {
            return std::make_unique<ScriptedPoiDialog>();
        });
        EXPECT_TRUE(plugin_->initialize(pluginHost_));
    }
    ~PoiSilentRobotTest() override
    {
        plugin_->finalize();
        host_.robots->setSelectedRobot(nullptr);
        holder_.removeWatchRobot(robot_);
        robot_->detachController();
    }

    // The controller's refresh of the POIs, as its poll asks for them, and
    // the frame that takes the answer in.
    void refreshPois()
    {
        const auto polled = std::dynamic_pointer_cast<ControllerImpl>(controller_);
        ASSERT_NE(polled, nullptr);
        EXPECT_TRUE(polled->requestUpdateInfo(static_cast<int32_t>(UpdateInfoItem::Pois), true));
        holder_.applyPendingUpdates();
    }
    // The POIs the layer and the list draw.
    std::vector<std::string> shownPois() const
    {
        std::vector<std::string> ids;
        if (const auto pois = plugin_->currentPoiMap())
            for (const auto& poi : *pois) ids.push_back(poi.first);
        return ids;
    }
    // Each box said so far as "title: text", the ones from the event loop too.
    std::vector<std::string> said()
    {
        QCoreApplication::processEvents();
        std::vector<std::string> boxes;
        for (const MessageBoxPrompt& box : prompts_->boxes())
            boxes.push_back(box.title.toStdString() + ": " + box.text.toStdString());
        return boxes;
    }
    // The operator's change, as the ribbon, the dialog and the select tool make it.
    void make(Change change)
    {
        switch (change) {
        case Change::add:
            prompts_->actOnDialog([](QDialog& dialog) {
                auto& poi = dynamic_cast<ScriptedPoiDialog&>(dialog);
                poi.working.name = "desk-1";
                poi.working.metadata["display_name"] = "Desk";
                return static_cast<int>(QDialog::Accepted);
            });
            plugin_->requestCreatePoi(core::Pose{1, 1, 0, 0, 0, 0}, {});
            return;
        case Change::erase:
            enterSelectWorkmode();
            plugin_->selectPois({"Workshop"}, false);
            plugin_->eraseSelectedPois();
            return;
        case Change::clear: plugin_->clearPois(); return;
        case Change::edit:
            prompts_->actOnDialog([](QDialog& dialog) {
                dynamic_cast<ScriptedPoiDialog&>(dialog).working.pose.x += 0.5;
                return static_cast<int>(QDialog::Accepted);
            });
            plugin_->requestEditPoi("Reception");
            return;
        }
    }
    // The robot killed at the wait's second round; the rounds after give
    // the client up to 6.4 s in all to read the reset, however loaded the machine.
    void killAtSecondRound()
    {
        // Counted from this wait's first round.
        wait_->onRound([this, first = wait_->rounds() + 1](int round) {
            if (round == first + 1) simulated_.kill();
            if (round > first) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
    }

    pilotdeck::test::SimulatedRobot simulated_{0, "SN-0042"};
    std::shared_ptr<Controller> controller_ = Controller::create();
    NrvnRobotClientDataModelHolder holder_;
    boost::shared_ptr<Robot> robot_ = boost::make_shared<Robot>(
        "SN-0042", "Lobby bot", NrvnRobotTcpConnectSession{"robot", "127.0.0.1", simulated_.port()});
    bool connected_ = false;
    std::shared_ptr<InstantWaitPolicy> wait_ = std::make_shared<InstantWaitPolicy>();
    boost::shared_ptr<PoiPlugin> plugin_ = boost::make_shared<PoiPlugin>();
};

TEST_F(PoiSilentRobotTest, unanswered_changes_are_said_at_the_deadline_and_then_shown_as_the_robot_made_them)
{
    ASSERT_TRUE(connected_);
    ASSERT_THAT(shownPois(), ElementsAreArray(robotsOwn));
    const struct Row {
        const char* name;
        Change change;
        const char* word;
        std::string said;
        std::string logLine;
        std::vector<std::string> heldAfter;
    } rows[] = {
        {"add", Change::add, "addpoi",
         "Error: Set POI failed or timeout\n" + timeOut + "\nStep: add a POI\nPOI: Desk (desk-1)\n" + robotNamed,
         "command add POI timeout", {"Reception", "Store room", "Workshop", "desk-1"}},
        {"edit", Change::edit, "editpoi",
         "Warning: " + timeOut + "\nStep: change a POI\nPOI: Reception\n" + robotNamed, "command edit POI timeout",
         {"Reception", "Store room", "Workshop", "desk-1"}},
        {"erase", Change::erase, "erasepoi",
         "Warning: " + timeOut + "\nStep: erase POIs\nPOI: Workshop\n" + robotNamed, "command erase POIs timeout",
         {"Reception", "Store room", "desk-1"}},
        {"clear", Change::clear, "clearpois", "Warning: " + timeOut + "\nStep: clear all POIs\n" + robotNamed,
         "command clear POIs timeout", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> before = shownPois();
        const size_t boxes = prompts_->boxes().size();
        const int rounds = wait_->rounds();
        simulated_.holdWord(row.word);
        make(row.change);

        EXPECT_EQ(wait_->rounds() - rounds, waitRounds) << "said at the deadline";
        const std::vector<std::string> now = said();
        ASSERT_EQ(now.size(), boxes + 1);
        EXPECT_EQ(now.back(), row.said);
        EXPECT_THAT(logLines(), Contains(row.logLine));
        EXPECT_EQ(shownPois(), before) << "nothing changed before the robot says so";

        simulated_.releaseWord(row.word);
        refreshPois();
        EXPECT_EQ(shownPois(), row.heldAfter);
    }
}

class PoiKilledRobotTest : public PoiSilentRobotTest, public ::testing::WithParamInterface<Change> {};

TEST_P(PoiKilledRobotTest, a_change_whose_robot_is_killed_during_the_wait_is_a_connection_failure_said_once)
{
    ASSERT_TRUE(connected_);
    const struct {
        const char* word;
        const char* label;
        std::string action;
    } rows[] = {{"addpoi", "add POI", "Add POI"}, {"erasepoi", "erase POIs", "Erase POI"},
                {"clearpois", "clear POIs", "Clear POIs"}};
    const auto& row = rows[static_cast<int>(GetParam())];
    simulated_.holdWord(row.word);
    killAtSecondRound();
    make(GetParam());

    EXPECT_LT(wait_->rounds(), waitRounds) << "the wait ends with the connection";
    EXPECT_THAT(logLines(), Contains(std::string("command ") + row.label + " failed with connection fail"));
    const std::string lost = row.action + ": The connection to robot SN-0042 was lost during \"" + row.action +
                             "\": it may not have finished.";
    EXPECT_THAT(said(), ElementsAre(lost));
    // The robot manager's report of the loss comes after: nothing more is said.
    UnfinishedActions::instance().robotLost("SN-0042");
    EXPECT_THAT(said(), ElementsAre(lost));
    EXPECT_THAT(shownPois(), ElementsAreArray(robotsOwn)) << "as the robot held them when it went";
}

std::string changeName(const ::testing::TestParamInfo<Change>& info)
{
    const char* const names[] = {"add", "erase", "clear"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Changes, PoiKilledRobotTest, ::testing::Values(Change::add, Change::erase, Change::clear),
                         changeName);

TEST_F(PoiSilentRobotTest, under_chinese_the_boxes_name_the_step_the_poi_and_the_robot_and_a_loss_the_change)
{
    ASSERT_TRUE(connected_);
    const ChineseTranslators chinese(poiPluginFolder);
    ASSERT_TRUE(chinese.loaded());
    const std::string timeOutZh = "机器人未及时响应，更改可能仍会生效。";
    simulated_.holdWord("clearpois");
    make(Change::clear);
    simulated_.holdWord("addpoi");
    make(Change::add);
    simulated_.holdWord("erasepoi");
    killAtSecondRound();
    make(Change::erase);
    // A point whose robot's data cannot be read; the loss is said from the event loop, after it.
    host_.robots->setSelectedRobot(nullptr);
    make(Change::add);

    EXPECT_THAT(said(), ElementsAre("警告: " + timeOutZh + "\n步骤：清除全部 POI\n机器人：Lobby bot (SN-0042)",
                                    "错误: 设置 POI 失败或超时\n" + timeOutZh +
                                        "\n步骤：添加 POI\nPOI：Desk (desk-1)\n机器人：Lobby bot (SN-0042)",
                                    "错误: 无法获取当前机器人数据\nPOI：Desk (desk-1)",
                                    "擦除 POI: 与机器人 SN-0042 的连接在执行“擦除 POI”时断开：该操作可能未完成。"));
    ASSERT_GE(prompts_->boxes().size(), 2u);
    const char* const pictures[] = {"zh_poi_clear_no_answer", "zh_poi_add_no_answer"};
    for (size_t box = 0; box < 2; ++box)
        EXPECT_FALSE(
            saveBoxOverWindow(prompts_->boxes()[box], nullptr, QRect(), QSize(1024, 768), pictures[box]).empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
