// Get Robot Config over a real controller and socket to the fake robot: a
// refusal and a robot that never answers reach the panel naming the robot.
#include "plugins/config_tool/form/config_form_fixture.h"

#include "support/app/chinese_translators.h"
#include "support/app/plugin_library_fixture.h"
#include "support/app/socket_robot.h"
#include "support/fake_robot.h"

#include <QToolButton>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::FakeRobot;

// Presses Get Robot Config against a fake robot behind a real socket and compares the complete
// failure text the panel receives, in English and then in Chinese. The constructor registers the
// services, selects and connects the robot, and only then opens the editor. Each step of the test
// programs the fake's reply to getrobotconfig and lets getFails press the button and return the
// newest error line.
class ConfigGetRobotConfigSocketTest : public ConfigFormFixture {
protected:
    ConfigGetRobotConfigSocketTest()
    {
        context->addService(robots);
        context->addService(main);
        robots->setSelectedRobot(robot_.robot());
        connectedOk_ = robot_.connect();
        open();
        // The whole wait is 5 × 20 = 100 ms, so a robot that never answers times out quickly.
        form->setRobotConfigTiming({5, 20, 0});
    }
    ~ConfigGetRobotConfigSocketTest() override
    {
        // robot_ is destroyed before the members of the base fixture, so the editor and the
        // selection must let go of it here.
        form.reset();
        robots->setSelectedRobot(nullptr);
    }
    // The panel's failure text after one Get.
    std::string getFails()
    {
        // One journal collects the failures of all calls, so a new one is told by the count: the
        // second call waits for two lines.
        const std::size_t before = main->journalOf("setProgressError").size();
        child<QToolButton>("btnGetRobotConfig").click();
        if (!settleUntil([&] { return main->journalOf("setProgressError").size() == before + 1; }))
            return "no failure in the panel";
        return main->journalOf("setProgressError").back();
    }

    SocketRobot robot_;
    bool connectedOk_ = false;
};

TEST_F(ConfigGetRobotConfigSocketTest, a_refusal_and_no_answer_name_the_robot_and_what_it_was_asked_in_chinese_too)
{
    ASSERT_TRUE(connectedOk_);
    Json::Value refusal(Json::objectValue);
    refusal["code"] = 0;
    refusal["codestr"] = "operation_fail";
    robot_.fake().on("getrobotconfig", FakeRobot::reply(refusal));
    EXPECT_EQ(getFails(), "setProgressError operation failed\nRobot Robot SN-0042 was asked for its configuration.");
    robot_.fake().on("getrobotconfig", FakeRobot::never());
    EXPECT_EQ(getFails(), "setProgressError operation timeout\nRobot Robot SN-0042 was asked for its configuration.");

    // The editor opened before the translators were loaded stays in use, so its failure text has
    // to be translated at the time of the failure.
    const ChineseTranslators chinese(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.config_tool");
    ASSERT_TRUE(chinese.loaded());
    robot_.fake().on("getrobotconfig", FakeRobot::reply(refusal));
    EXPECT_EQ(getFails(), "setProgressError 操作失败\n已向机器人 Robot SN-0042 请求其配置。");
    robot_.fake().on("getrobotconfig", FakeRobot::never());
    EXPECT_EQ(getFails(), "setProgressError 操作超时\n已向机器人 Robot SN-0042 请求其配置。");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
