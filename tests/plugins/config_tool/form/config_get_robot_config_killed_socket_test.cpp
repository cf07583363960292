// Get Robot Config over a real controller and socket to the simulated robot,
// killed while it holds the request unanswered: the panel keeps the worker's
// own first line, then says the connection to the robot was lost, and its
// step text goes. In Chinese, pictured over the editor.
#include "plugins/config_tool/form/config_form_fixture.h"

#include "widgets/progress_widget.h"
#include "support/app/chinese_translators.h"
#include "support/app/plugin_library_fixture.h"
#include "support/app/schedule_deadline.h"
#include "support/app/screen_picture.h"
#include "support/app/simulated_socket_robot.h"

#include <QToolButton>

#include <gmock/gmock.h>

#include <chrono>

namespace vemo::kairon::pilot_deck::test {
namespace {

constexpr GetRobotConfigTiming killedTiming{100, 50, 0};

class ConfigGetRobotConfigKilledTest : public ConfigFormFixture {
protected:
    ConfigGetRobotConfigKilledTest()
    {
        context->addService(robots);
        context->addService(main);
        robots->setSelectedRobot(robot_.robot());
        connected_ = robot_.connect();
        open();
        form->setRobotConfigTiming(killedTiming);
    }
    ~ConfigGetRobotConfigKilledTest() override
    {
        form.reset();
        robots->setSelectedRobot(nullptr);
    }
    // The whole wait of one Get, from the worker's own timing.
    static std::chrono::milliseconds getWait()
    {
        return std::chrono::milliseconds(killedTiming.waitCount * killedTiming.waitMilliseconds);
    }
    bool robotHasTheRequest()
    {
        for (const Json::Value& request : robot_.simulated().requests())
            if (request["command"].asString() == "getrobotconfig") return true;
        return false;
    }
    // The panel the fake main service was told of, as the program's panel shows it.
    void replayPanel(ProgressWidget& panel) const
    {
        const std::string status = "setProgressStatus ", value = "setProgressValue ", error = "setProgressError ";
        for (const std::string& line : main->journal()) {
            if (line.rfind(value, 0) == 0) panel.onProgressChanged_(std::stoi(line.substr(value.size())));
            if (line.rfind(status, 0) == 0) panel.onStatusChanged_(QString::fromStdString(line.substr(status.size())));
            if (line.rfind(error, 0) == 0) panel.onProgressWidgetError_(QString::fromStdString(line.substr(error.size())));
        }
    }

    // Before the editor is built, so that it reads Chinese too.
    const ChineseTranslators chinese_{pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.config_tool"};
    SimulatedSocketRobot robot_;
    bool connected_ = false;
};

TEST_F(ConfigGetRobotConfigKilledTest, a_robot_killed_holding_the_request_is_said_as_the_connection_lost_step_text_gone)
{
    ASSERT_TRUE(connected_);
    ASSERT_TRUE(chinese_.loaded());
    robot_.simulated().setRecording(true);
    robot_.simulated().holdWord("getrobotconfig");
    child<QToolButton>("btnGetRobotConfig").click();
    ASSERT_TRUE(settleUntil([&] { return robotHasTheRequest(); },
                            pilotdeck::test::schedule::deadlineMs(getWait())));
    robot_.simulated().kill();
    ASSERT_TRUE(settleUntil([&] { return !main->journalOf("setProgressError").empty(); },
                            pilotdeck::test::schedule::deadlineMs(getWait())));

    const std::string said = "执行时出现异常\n与机器人的连接已断开。\n已向机器人 FAKE-ROBOT-1 请求其配置。";
    EXPECT_EQ(main->journalOf("setProgressError"), std::vector<std::string>{"setProgressError " + said});
    EXPECT_EQ(main->journalOf("setProgressStatus").back(), "setProgressStatus ") << "the step is over";

    const ProgramStyleSheet look;
    const QSize screen(1024, 768);
    form->resize(screen);
    form->show();
    ProgressWidget panel(QString::fromUtf8("获取机器人配置"), form.get(), true, true, 1.0);
    panel.setMinimumSize(400, 200);
    replayPanel(panel);
    EXPECT_TRUE(panel.statusText().isEmpty());
    EXPECT_EQ(panel.resultText().toStdString(), said);
    panel.adjustSize();
    panel.show();
    settle();
    const QRect frame(QPoint((screen.width() - panel.width()) / 2, (screen.height() - panel.height()) / 2),
                      panel.size());
    EXPECT_FALSE(saveScreenPicture(screen, {{form.get(), QRect(QPoint(0, 0), screen)}, {&panel, frame}},
                                   "config_get_robot_config_zh_robot_killed")
                     .empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
