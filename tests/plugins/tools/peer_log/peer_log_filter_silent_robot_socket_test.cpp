// The filter dialog over a real controller and socket to the simulated robot,
// frozen or killed while its log publishing settings are read: the window
// keeps serving its timer through the read, the dialog says it reads them, and
// then that they were not read and why, with no robot page. In Chinese, pictured.
#include "peer_log_fixture.h"

#include "host_api/widgets/failure_label.h"
#include "support/app/chinese_translators.h"
#include "support/app/gui_thread_hold.h"
#include "support/app/schedule_deadline.h"
#include "support/app/screenshot.h"
#include "support/app/simulated_socket_robot.h"
#include "support/test_executable.h"
#include "tools/peer_log/nrvn_filter_form.h"
#include "tools/peer_log/robot_log_config_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {


// Runs the dialog against a simulated robot over a real socket and makes the robot fall silent, by
// freezing or killing it, at chosen moments. Each request is started under a GuiThreadHold, which
// serves the GUI thread until the request ends and reports the longest time that thread was held.
// The first test silences the robot before the dialog's opening read; the second lets that read
// succeed and then silences the robot for a later read and an update. The robot must stop
// answering before the request is made, and it resumes after each step for the next one.
class PeerLogFilterSilentRobotTest : public PeerLogFixture {
protected:
    // Long enough for a killed robot's reset to be read first on a loaded machine.
    static constexpr std::chrono::milliseconds answerWait{3000};

    // The viewer is docked over the fixture's fake robot first, and only then is the socket robot
    // selected in its place. The outcome of connecting is kept in a field because ASSERT macros
    // cannot be used in a constructor; each test asserts it first.
    PeerLogFilterSilentRobotTest()
    {
        viewer();
        robots->setSelectedRobot(robot_.robot());
        connected_ = robot_.connect();
        plugin->setRobotAnswerWait(answerWait);
    }
    // Runs before robot_ is destroyed, while the robot manager, a member of the base class, lives
    // on; the selection is withdrawn so that it does not outlast the robot.
    ~PeerLogFilterSilentRobotTest() override { robots->setSelectedRobot(nullptr); }

    static void picture(log_view::NrvnFilterForm& form, const std::string& name)
    {
        form.show();
        QApplication::processEvents();
        EXPECT_FALSE(saveScreenshot(form, name).empty()) << name;
    }

    SimulatedSocketRobot robot_;
    bool connected_ = false;
};

TEST_F(PeerLogFilterSilentRobotTest, a_read_the_robot_leaves_unanswered_holds_no_timer_and_ends_saying_why)
{
    ASSERT_TRUE(connected_);
    // Loaded before the dialog is built and kept to the end of the test, since the expected texts
    // are the Chinese ones.
    const ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                     "/pilotdeck.plugin.peer_log");
    ASSERT_TRUE(chinese.loaded());
    const ProgramStyleSheet look;
    const std::string notRead = "未读取到机器人 FAKE-ROBOT-1 的日志发布设置。\n";
    const struct Row {
        const char* name;
        bool killed;
        std::string said;
    } rows[] = {
        // Frozen first: the killed robot answers nothing more.
        {"frozen", false, notRead + "机器人未及时响应"},
        {"killed", true, notRead + "与机器人的连接已断开。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        robot_.simulated().stopAnswering();
        // Started before the dialog, so that the time its constructor takes is measured too.
        pilotdeck::test::GuiThreadHold hold;
        const auto form = std::make_unique<log_view::NrvnFilterForm>(plugin, &viewer());
        EXPECT_LT(hold.longest().count(), 100) << "milliseconds the dialog held the GUI thread opening";
        const QLabel& note = *form->robotNote();
        EXPECT_EQ(note.text().toStdString(), "正在读取机器人 FAKE-ROBOT-1 的日志发布设置...");
        EXPECT_EQ(form->tabs()->count(), 3) << "nothing of the robot's is shown before it is read";
        if (!row.killed) picture(*form, "peer_log_filter_zh_reading_frozen_robot");
        // Killed only now, with the read already under way, so the reason given must be the lost
        // connection and not the missing answer of the frozen row.
        if (row.killed) robot_.simulated().kill();

        // While the read is pending the page exists without being a tab, so robotPage() turning
        // null marks the read as failed and over.
        ASSERT_TRUE(hold.serveUntil([&] { return form->robotPage() == nullptr; },
                                    pilotdeck::test::schedule::withMargin(answerWait)));
        // A read that blocked the GUI thread would hold it for up to the 3000 ms answer wait, far
        // beyond this limit.
        EXPECT_LT(hold.longest().count(), 100) << "milliseconds the GUI thread served no timer through the read";
        EXPECT_EQ(form->tabs()->count(), 3);
        EXPECT_FALSE(note.isHidden());
        EXPECT_EQ(note.text().toStdString(), row.said);
        EXPECT_EQ(shownFailure(note).toStdString(), row.said);
        picture(*form, std::string("peer_log_filter_zh_not_read_") + row.name + "_robot");
        robot_.simulated().resumeAnswering();
    }
}

TEST_F(PeerLogFilterSilentRobotTest, a_page_read_keeps_its_settings_when_a_later_read_or_update_goes_unanswered)
{
    ASSERT_TRUE(connected_);
    const ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                     "/pilotdeck.plugin.peer_log");
    ASSERT_TRUE(chinese.loaded());
    const auto form = std::make_unique<log_view::NrvnFilterForm>(plugin, &viewer());
    pilotdeck::test::GuiThreadHold hold;
    const auto wait = pilotdeck::test::schedule::withMargin(answerWait);
    // The fourth tab appears only when the robot's answer has arrived, which may be after the
    // constructor has returned.
    ASSERT_TRUE(hold.serveUntil([&] { return form->tabs()->count() == 4; }, wait)) << "the robot answered";
    log_view::RobotLogConfigWidget& page = *form->robotPage();
    const QLabel& note = *form->robotNote();
    EXPECT_TRUE(note.isHidden());
    auto& get = *page.findChild<QPushButton*>("Get Config");
    auto& update = *page.findChild<QPushButton*>("Update Config");
    // Both steps use the same page, so the update starts after a failed read. The killing step
    // comes last, as the robot's connection is gone after it.
    const struct Step {
        const char* name;
        QPushButton& button;
        bool killed;
        std::string said;
    } steps[] = {
        {"get, frozen", get, false, "未读取到机器人 FAKE-ROBOT-1 的日志发布设置。\n机器人未及时响应"},
        {"update, killed", update, true, "机器人 FAKE-ROBOT-1 未确认日志发布设置。\n与机器人的连接已断开。"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        robot_.simulated().stopAnswering();
        // A new hold for each step, so that its longest time covers this request alone.
        pilotdeck::test::GuiThreadHold asking;
        step.button.click();
        // Checked right after the click: either button disables both until busy() ends, and line
        // by line below both must be enabled again even though the request failed.
        EXPECT_FALSE(get.isEnabled() || update.isEnabled()) << "one request at a time";
        EXPECT_FALSE(note.isHidden());
        if (step.killed) robot_.simulated().kill();
        ASSERT_TRUE(asking.serveUntil([&] { return !page.busy(); }, wait));
        EXPECT_LT(asking.longest().count(), 100) << "milliseconds the GUI thread served no timer";
        EXPECT_EQ(note.text().toStdString(), step.said);
        // Compares addresses: the page must be the very one built by the first read, not a new one
        // with the same content.
        EXPECT_EQ(form->robotPage(), &page) << "what was read stays";
        EXPECT_EQ(form->tabs()->count(), 4);
        EXPECT_EQ(page.findChild<QComboBox*>("topic")->currentText().toStdString(), "onlineslam/log_message");
        EXPECT_TRUE(get.isEnabled() && update.isEnabled());
        robot_.simulated().resumeAnswering();
    }
    form->tabs()->setCurrentIndex(3);
    picture(*form, "peer_log_filter_zh_update_robot_killed");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
