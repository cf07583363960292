// Get Robot Config over a real controller and socket to the fake robot: a
// refusal and a robot that never answers reach the panel naming the robot.
#include "plugins/config_tool/form/config_form_fixture.h"

#include "host_api/controller/controller.h"
#include "host_api/robots/robot.h"
#include "support/app/chinese_translators.h"
#include "support/app/fake_robot_data.h"
#include "support/app/plugin_library_fixture.h"
#include "support/connect_replies.h"
#include "support/fake_robot.h"

#include <QToolButton>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::FakeRobot;

class ConfigGetRobotConfigSocketTest : public ConfigFormFixture {
protected:
    ConfigGetRobotConfigSocketTest()
    {
        pilotdeck::test::answerConnectRequests(fakeRobot_);
        robot_ = boost::make_shared<Robot>("SN-0042", "Robot SN-0042",
                                           NrvnRobotTcpConnectSession{"robot", "127.0.0.1", fakeRobot_.port()});
        robot_->setRobotControllerAndData(controller_, &data_);
        context->addService(robots);
        context->addService(main);
        robots->setSelectedRobot(robot_);
        const auto connected = controller_->asyncConnect("127.0.0.1", fakeRobot_.port());
        connectedOk_ = connected.wait_for(boost::chrono::seconds(10)) == boost::future_status::ready &&
                       connected.get().code == 0;
        open();
        form->setRobotConfigTiming({5, 20, 0});
    }
    ~ConfigGetRobotConfigSocketTest() override
    {
        form.reset();
        robots->setSelectedRobot(nullptr);
        controller_->disconnect();
        robot_->detachController();
    }
    // The panel's failure text after one Get.
    std::string getFails()
    {
        const std::size_t before = main->journalOf("setProgressError").size();
        child<QToolButton>("btnGetRobotConfig").click();
        if (!settleUntil([&] { return main->journalOf("setProgressError").size() == before + 1; }))
            return "no failure in the panel";
        return main->journalOf("setProgressError").back();
    }

    FakeRobot fakeRobot_;
    FakeRobotData data_;
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> controller_ =
        robot_platforms::kairon::ctrl::Controller::create();
    boost::shared_ptr<Robot> robot_;
    bool connectedOk_ = false;
};

TEST_F(ConfigGetRobotConfigSocketTest, a_refusal_and_no_answer_name_the_robot_and_what_it_was_asked_in_chinese_too)
{
    ASSERT_TRUE(connectedOk_);
    Json::Value refusal(Json::objectValue);
    refusal["code"] = 0;
    refusal["codestr"] = "operation_fail";
    fakeRobot_.on("getrobotconfig", FakeRobot::reply(refusal));
    EXPECT_EQ(getFails(), "setProgressError operation failed\nRobot Robot SN-0042 was asked for its configuration.");
    fakeRobot_.on("getrobotconfig", FakeRobot::never());
    EXPECT_EQ(getFails(), "setProgressError operation timeout\nRobot Robot SN-0042 was asked for its configuration.");

    const ChineseTranslators chinese(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.config_tool");
    ASSERT_TRUE(chinese.loaded());
    fakeRobot_.on("getrobotconfig", FakeRobot::reply(refusal));
    EXPECT_EQ(getFails(), "setProgressError 操作失败\n已向机器人 Robot SN-0042 请求其配置。");
    fakeRobot_.on("getrobotconfig", FakeRobot::never());
    EXPECT_EQ(getFails(), "setProgressError 操作超时\n已向机器人 Robot SN-0042 请求其配置。");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
