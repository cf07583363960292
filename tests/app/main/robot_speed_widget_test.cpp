/*
 * Drives the robot speed panel through its buttons and compares its status label, its controls and
 * the requests recorded by the controller. The panel reads strategies and speeds while it is
 * constructed, so a test scripts the robot first and calls makePanel() afterwards. The wait
 * function handed over there runs the event loop and counts its passes, which lets unanswered
 * requests end quickly. One test replaces the recording controller with a real one connected to a
 * fake robot over loopback, and the last ones check the Chinese texts and save pictures of the
 * panel.
 */
#include "main/nrvn_robot_speed_widget.h"

#include "robot_panel_fixture.h"
#include "host_api/controller/controller.h"
#include "host_api/robots/robot.h"
#include "host_api/widgets/failure_label.h"
#include "support/app/chinese_translators.h"
#include "support/app/cut_texts.h"
#include "support/app/screen_picture.h"
#include "support/app/screenshot.h"
#include "support/connect_replies.h"
#include "support/fake_robot.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <boost/make_shared.hpp>
#include <gmock/gmock.h>

#include <chrono>

namespace vemo::kairon::pilot_deck::test {
namespace {

// These keys serve twice: they script the answers to the reads, and they appear in the recorded
// writes, as in "base.max_moving_speed=medium".
constexpr const char* moving = "base.max_moving_speed";
constexpr const char* angular = "base.max_angular_speed";

// The panel is a member of this class, so it is destroyed before the base destructor takes the
// robot manager out of the application context.
class RobotSpeedWidgetTest : public RobotPanelFixture {
protected:
    // A release 3.2 robot that lists two strategies and answers both speeds.
    void connect(int major = 3)
    {
        // Comes first because controller() dereferences the manager's controller, and the lines
        // below script that controller.
        robots->connectRobot();
        // The panel's behaviour depends on the major number: connect(2) yields "2.2.0-rtm", for
        // which the strategy controls are disabled.
        robots->robotData().deviceInfo.setKdkVersion(std::to_string(major) + ".2.0-rtm");
        controller().setMotionStrategies({"default", "fast", "careful"});
        controller().scriptSystemParameter(moving, std::string("medium"));
        // A number instead of a named speed, so the panel has to choose its "customized" entry and
        // show the text field.
        controller().scriptSystemParameter(angular, std::string("0.7"));
    }
    RecordingController& controller() { return *robots->controller(); }

    // Short passes that keep the event loop running; counted.
    std::unique_ptr<NrvnRobotSpeedWidget> makePanel()
    {
        // The second argument of the wait function is ignored. A pass waits with waitFor(1)
        // whatever length the panel asks for, so a request that stays unanswered costs passes
        // rather than real seconds.
        return std::make_unique<NrvnRobotSpeedWidget>(nullptr, Qt::WindowFlags(),
                                                      [this](const std::function<bool(int)>& waitFor, int) {
                                                          ++passes;
                                                          // Keeps queued events and timers running between two
                                                          // waits; the test of the unanswered read depends on
                                                          // it.
                                                          QCoreApplication::processEvents();
                                                          return waitFor(1);
                                                      });
    }
    template <class W = QWidget>
    W* child(const char* name) const
    {
        W* widget = panel->findChild<W*>(name);
        // ASSERT_NE cannot be used in a function that returns a value, so a wrong name is recorded
        // here and null is still returned to the caller.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString status() const { return panel->statusLabel()->text(); }
    // The colour is recognised by the word "red" in the label's own style sheet, so a change to
    // how the panel colours failures has to be matched here.
    bool statusIsRed() const { return panel->statusLabel()->styleSheet().contains("red"); }
    void click(const char* button) { child<QPushButton>(button)->click(); }

    int passes = 0;
    std::unique_ptr<NrvnRobotSpeedWidget> panel;
};

TEST_F(RobotSpeedWidgetTest, a_robot_lists_its_strategies_and_shows_its_speeds)
{
    connect();
    panel = makePanel();
    auto* strategies = child<QComboBox>("cbxMotionStrategy");
    EXPECT_EQ(strategies->count(), 3);
    EXPECT_EQ(strategies->currentText(), "default") << "an empty strategy id selects default";
    EXPECT_EQ(status(), "Get motion strategy successfully: default");
    EXPECT_FALSE(statusIsRed());
    EXPECT_EQ(child<QComboBox>("cbxMovingSpeed")->currentData().toString(), "medium");
    EXPECT_TRUE(child("lnedtMovingSpeed")->isHidden());
    // "0.7" matches no named speed, so the list falls to "customized" and the field beside it
    // appears with the robot's number. "medium" is a named one, so its field stays hidden.
    EXPECT_EQ(child<QComboBox>("cbxAngularSpeed")->currentData().toString(), "customized");
    EXPECT_FALSE(child("lnedtAngularSpeed")->isHidden());
    EXPECT_EQ(child<QLineEdit>("lnedtAngularSpeed")->text(), "0.7");
    EXPECT_TRUE(child("lblStrategyUnsupported")->isHidden());
    EXPECT_TRUE(child("lblSpeedUnsupported")->isHidden());
    // The exact journal shows that construction asked for the list once and then read the current
    // strategy once, in that order.
    EXPECT_EQ(controller().journalOf({"enumSupportedMotionStrategies", "getPrivateConfig"}),
              (std::vector<std::string>{"enumSupportedMotionStrategies", "getPrivateConfig 2"}));
}

TEST_F(RobotSpeedWidgetTest, firmware_major_2_disables_the_strategies_but_reads_the_speeds)
{
    connect(2);
    panel = makePanel();
    for (const char* name : {"cbxMotionStrategy", "btnStrategySet", "btnStrategyGet"})
        EXPECT_FALSE(child(name)->isEnabled()) << name;
    // The version alone decides: the robot is not even asked for its strategies, while the speeds
    // are still read.
    EXPECT_TRUE(controller().journalOf({"enumSupportedMotionStrategies", "getPrivateConfig"}).empty());
    EXPECT_EQ(child<QComboBox>("cbxMovingSpeed")->currentData().toString(), "medium");
}

TEST_F(RobotSpeedWidgetTest, each_strategy_read_and_write_is_shown_as_the_robot_answered)
{
    connect();
    panel = makePanel();
    // The selection gives the failure texts their "fast". Without it the messages and the recorded
    // write would name another strategy.
    child<QComboBox>("cbxMotionStrategy")->setCurrentText("fast");
    struct Case {
        const char* button;
        const char* request;
        Answer answer;
        QString text;
        bool red;
        // The robot's own message, only in the tool tip.
        QString toolTip;
    };
    // All cases run on one panel, so each answer must replace both the text and the tool tip of
    // the one before. The last case proves it: after "bad reply" a successful read has to leave
    // the tool tip empty.
    for (const Case& c :
         {Case{"btnStrategySet", "setPrivateConfig", Answer::Done, "Set motion strategy successfully", false, ""},
          Case{"btnStrategySet", "setPrivateConfig", Answer::Refused,
               "Failed to set motion strategy fast: the robot refused it.", true, ""},
          Case{"btnStrategySet", "setPrivateConfig", Answer::Held,
               "The robot did not answer in time: motion strategy fast may still take effect.", true, ""},
          Case{"btnStrategySet", "setPrivateConfig", Answer::Unsupported,
               "Failed to set motion strategy fast: The robot does not support this command.", true,
               "unsupported command"},
          Case{"btnStrategyGet", "getPrivateConfig", Answer::Failed,
               "Error:Failed to get motion strategy: Could not connect to the robot.", true, "connection fail"},
          // Not the robot's SDK: the panel's own words, the text behind them as tool tip.
          Case{"btnStrategyGet", "getPrivateConfig", Answer::Thrown,
               "Operation failed\nThe motion strategy could not be read from the robot.", true, "bad reply"},
          Case{"btnStrategyGet", "getPrivateConfig", Answer::Done, "Get motion strategy successfully: default", false,
               ""}}) {
        SCOPED_TRACE(c.text.toStdString());
        // An exception from outside the robot's SDK is put into the reply directly, while the
        // other outcomes are scripted through answer().
        if (c.answer == Answer::Thrown)
            controller().failNext(c.request, boost::copy_exception(std::logic_error("bad reply")));
        else
            controller().answer(c.request, c.answer);
        click(c.button);
        EXPECT_EQ(status(), c.text);
        EXPECT_EQ(statusIsRed(), c.red);
        EXPECT_EQ(panel->statusLabel()->toolTip(), c.toolTip);
        // Every red text goes through the failure label, which the translation guard reads.
        if (c.red) EXPECT_EQ(shownFailure(*panel->statusLabel()), c.text);
    }
    EXPECT_EQ(controller().journalOf({"setPrivateConfig"}).front(), "setPrivateConfig 2 fast");
}

// Thrown as no exception type the panel knows: its own words still say which read failed.
struct NoStandardException {};

TEST_F(RobotSpeedWidgetTest, a_strategy_read_that_throws_something_else_says_the_strategy_could_not_be_read)
{
    connect();
    panel = makePanel();
    // The type does not derive from std::exception, so there is no what() text to show, and the
    // tool tip is expected to be empty.
    controller().failNext("getPrivateConfig", boost::copy_exception(NoStandardException{}));
    click("btnStrategyGet");
    EXPECT_EQ(status(), "Operation failed\nThe motion strategy could not be read from the robot.");
    EXPECT_TRUE(statusIsRed());
    EXPECT_EQ(panel->statusLabel()->toolTip(), "");
}

TEST_F(RobotSpeedWidgetTest, rejected_speeds_hide_their_sections_until_a_later_robot_answers)
{
    robots->connectRobot();
    // boost::none makes the robot reject the parameter. That differs from leaving it unscripted,
    // which leaves the read unanswered.
    controller().scriptSystemParameter(moving, boost::none);
    controller().scriptSystemParameter(angular, boost::none);
    panel = makePanel();
    EXPECT_FALSE(panel->isMovingSpeedSupported());
    for (const char* name : {"cbxMovingSpeed", "cbxAngularSpeed", "lnedtMovingSpeed", "btnSpeedSet", "btnSpeedGet"})
        EXPECT_TRUE(child(name)->isHidden()) << name;
    EXPECT_FALSE(child("lblSpeedUnsupported")->isHidden());

    connect();
    // The panel already exists, so new scripted answers alone do not reach it. The connected event
    // is what makes it read again and bring the sections back.
    robots->robotConnectedEvent().fire(robots->getSelectedRobot());
    // The moving speed's text field is missing from this list on purpose: the robot now answers
    // "medium", a named speed, for which the field stays hidden.
    for (const char* name : {"cbxMovingSpeed", "cbxAngularSpeed", "btnSpeedSet", "btnSpeedGet"})
        EXPECT_FALSE(child(name)->isHidden()) << name;
    EXPECT_TRUE(child("lblSpeedUnsupported")->isHidden());
}

TEST_F(RobotSpeedWidgetTest, an_unanswered_read_ends_at_its_bound_with_the_event_loop_running)
{
    robots->connectRobot();
    // The moving speed gets no script, so its read stays silent while the angular one is answered.
    controller().scriptSystemParameter(angular, std::string("low"));
    bool timerRan = false;
    // Queued before the panel is built. It can fire only if the event loop runs during the
    // constructor, which is what timerRan proves.
    QTimer::singleShot(0, [&] { timerRan = true; });
    panel = makePanel();
    // Every pass on the silent read, one on the answered one.
    EXPECT_EQ(passes, NrvnRobotSpeedWidget::requestWait / 100 + 1);
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(panel->isMovingSpeedSupported());
    EXPECT_TRUE(panel->isAngularSpeedSupported());
    // One supported speed is enough to keep the set button.
    EXPECT_FALSE(child("btnSpeedSet")->isHidden());
}

TEST_F(RobotSpeedWidgetTest, a_customized_speed_is_sent_only_as_a_positive_number)
{
    connect();
    panel = makePanel();
    auto* edit = child<QLineEdit>("lnedtAngularSpeed");
    // Covers text that is no number, an empty field, a negative number and zero. The message ends
    // with the rejected text itself, so for the empty field it stops after the colon and space.
    for (const char* bad : {"abc", "", "-1", "0"}) {
        edit->setText(bad);
        click("btnSpeedSet");
        EXPECT_TRUE(statusIsRed()) << bad;
        EXPECT_EQ(status(), QString("Invalid value for Max Angular Speed: ") + bad);
    }
    // Not even the valid moving speed was sent: the panel checks the customized value before its
    // first write, so bad input never leaves the robot half updated.
    EXPECT_TRUE(controller().systemParameterWrites().empty());

    edit->setText("0.45");
    click("btnSpeedSet");
    EXPECT_EQ(status(), "Done");
    // The moving speed is written before the angular one. The tests of failed writes rely on this
    // order.
    EXPECT_EQ(controller().systemParameterWrites(),
              (std::vector<std::string>{"base.max_moving_speed=medium", "base.max_angular_speed=0.45"}));

    controller().refuseSystemParameterWrites(moving);
    click("btnSpeedSet");
    EXPECT_TRUE(statusIsRed());
    EXPECT_EQ(status(), "Failed to set Max Moving Speed to medium: the robot refused it.");
}

TEST_F(RobotSpeedWidgetTest, a_speed_write_the_robot_leaves_unanswered_or_fails_names_the_speed_and_stops)
{
    connect();
    panel = makePanel();
    struct Case {
        Answer answer;
        QString text;
        // The robot's own message, only in the tool tip.
        QString toolTip;
    };
    for (const Case& c :
         {Case{Answer::Held, "The robot did not answer in time: Max Moving Speed may still be set to medium.", ""},
          Case{Answer::Failed, "Failed to set Max Moving Speed to medium: Could not connect to the robot.",
               "connection fail"},
          Case{Answer::Unsupported,
               "Failed to set Max Moving Speed to medium: The robot does not support this command.",
               "unsupported command"}}) {
        SCOPED_TRACE(c.text.toStdString());
        // Scripts one answer for the coming write. The panel gives up after that write, so nothing
        // is left over for the next case.
        controller().answerNext("setSystemParameter", {c.answer});
        click("btnSpeedSet");
        EXPECT_EQ(status(), c.text);
        EXPECT_TRUE(statusIsRed());
        EXPECT_EQ(panel->statusLabel()->toolTip(), c.toolTip);
    }
    // Each failed write stopped before the angular speed.
    EXPECT_EQ(controller().journalOf({"setSystemParameter"}),
              std::vector<std::string>(3, "setSystemParameter base.max_moving_speed=medium"));
}

TEST_F(RobotSpeedWidgetTest, without_a_robot_each_button_says_so)
{
    // Built without connect(), so there is no controller, and nothing here may call controller().
    panel = makePanel();
    click("btnStrategySet");
    EXPECT_EQ(status(), "robot controller not found");
    EXPECT_TRUE(statusIsRed());
    click("btnSpeedSet");
    EXPECT_EQ(status(), "Robot disconnected");
    click("btnSpeedGet");
    EXPECT_EQ(status(), "Robot disconnected");
    // A speed read without a robot is shown as a plain notice, whereas the strategy button above
    // reports its missing controller in red.
    EXPECT_FALSE(statusIsRed());
    // With no robot the strategies stay enabled, unlike with firmware major 2.
    EXPECT_TRUE(child("cbxMotionStrategy")->isEnabled());
}

TEST_F(RobotSpeedWidgetTest, the_panel_leaves_the_robot_event_when_it_goes)
{
    connect();
    panel = makePanel();
    panel.reset();
    // A subscription that outlived the panel would call into a destroyed object here, or ask for
    // the strategies again. The one request counted below is from the construction.
    robots->robotConnectedEvent().fire(robots->getSelectedRobot());
    EXPECT_EQ(controller().journalOf({"enumSupportedMotionStrategies"}).size(), 1u);
}

// A robot over the wire that refuses both the strategy list and the speed
// parameters: each section says so in its own place instead of lying empty.
using RobotSpeedOverTheWire = RobotPanelFixture;

TEST_F(RobotSpeedOverTheWire, a_robot_without_the_features_says_so_in_each_section)
{
    pilotdeck::test::FakeRobot robot;
    pilotdeck::test::answerConnectRequests(robot, "3.1.0-rtm");
    robot_platforms::kairon::ctrl::ControllerOptions options;
    options.connectDeadline = std::chrono::milliseconds(2000);
    const auto controller = robot_platforms::kairon::ctrl::Controller::create(options);
    const auto connected = controller->asyncConnect("127.0.0.1", robot.port());
    // The wait is longer than the two second connect deadline, so a failed connection normally
    // arrives as a result with a code and message instead of ending this wait.
    ASSERT_EQ(connected.wait_for(boost::chrono::seconds(10)), boost::future_status::ready);
    ASSERT_EQ(connected.get().code, 0) << connected.get().message;
    // Major 3 matters here: with major 2 the panel would disable the strategies by version and
    // never learn that the robot refuses them.
    robots->robotData().deviceInfo.setKdkVersion("3.1.0-rtm");
    const auto wired = boost::make_shared<Robot>("SN-0042", "Robot SN-0042",
                                                 NrvnRobotTcpConnectSession{"robot", "127.0.0.1", robot.port()});
    wired->setRobotControllerAndData(controller, &robots->robotData());
    robots->setSelectedRobot(wired);

    const ProgramStyleSheet look;
    QWidget dock;
    dock.setObjectName("dock");
    // The selector names the dock itself, so the background rule does not apply to the panel's own
    // widgets.
    dock.setStyleSheet("QWidget#dock { background-color: rgb(45, 45, 45); }");
    // The dock owns the panel. No wait function is passed, so the panel uses its default one
    // against the real connection.
    auto* panel = new NrvnRobotSpeedWidget(&dock);
    // The dock is not shown yet, so isVisible() would be false for everything. isVisibleTo() tells
    // whether the widget would appear once the panel does.
    const auto shown = [&](const char* name) { return panel->findChild<QWidget*>(name)->isVisibleTo(panel); };
    EXPECT_TRUE(shown("lblStrategyUnsupported"));
    EXPECT_TRUE(shown("lblSpeedUnsupported"));
    EXPECT_EQ(panel->findChild<QLabel*>("lblStrategyUnsupported")->text(), "not supported by this robot");
    EXPECT_FALSE(panel->findChild<QWidget*>("cbxMotionStrategy")->isEnabled());
    for (const char* name : {"cbxMovingSpeed", "cbxAngularSpeed", "btnSpeedSet", "btnSpeedGet"})
        EXPECT_FALSE(shown(name)) << name;
    panel->resize(360, 330);
    dock.resize(360, 330);
    dock.show();
    EXPECT_FALSE(saveScreenshot(dock, "speed_panel_unsupported").empty());
    EXPECT_THAT(unreadableTexts(dock), testing::IsEmpty());

    // The manager outlives this test body, so the wired robot is deselected before its controller
    // is detached.
    robots->setSelectedRobot(nullptr);
    wired->detachController();
}

TEST_F(RobotSpeedWidgetTest, screenshot_with_strategies_listed_and_one_speed_customized)
{
    connect();
    // Has to precede makePanel(), since the current strategy is read during construction.
    controller().setCurrentStrategy("careful");
    panel = makePanel();
    // Appended to the existing sheet, because setStyleSheet() replaces the old one and the panel's
    // own rules would be lost.
    panel->setStyleSheet(panel->styleSheet() + "QWidget { background-color: rgb(45, 45, 45); color: white; }");
    panel->resize(360, 330);
    panel->show();
    EXPECT_FALSE(saveScreenshot(*panel, "speed_panel").empty());
    EXPECT_THAT(cutTexts(*panel), testing::IsEmpty());
}

TEST_F(RobotSpeedWidgetTest, under_chinese_a_refused_strategy_says_which_and_why_with_the_robots_message_as_tool_tip)
{
    const ChineseTranslators chinese;
    // The translators must be in place before the panel is built; without them the comparisons
    // below would fail for the wrong reason.
    ASSERT_TRUE(chinese.loaded());
    connect();
    panel = makePanel();
    child<QComboBox>("cbxMotionStrategy")->setCurrentText("careful");
    controller().answer("setPrivateConfig", Answer::Unsupported);
    click("btnStrategySet");
    // The strategy's name stays as the robot gave it, while the sentence and the reason are
    // translated. The robot's own message remains untranslated in the tool tip.
    EXPECT_EQ(status().toStdString(), "设置运动策略 careful 失败：机器人不支持该命令。");
    EXPECT_TRUE(statusIsRed());
    EXPECT_EQ(panel->statusLabel()->toolTip(), "unsupported command");
    // The panel docked at the right of a 1024 x 768 main window, its tool tip
    // drawn below the status label as hovering shows it.
    panel->setStyleSheet(panel->styleSheet() + "QWidget { background-color: rgb(45, 45, 45); color: white; }");
    QLabel tip(panel->statusLabel()->toolTip());
    tip.setStyleSheet("QLabel { background-color: rgb(255, 255, 220); color: black; border: 1px solid black; padding: 2px; }");
    tip.adjustSize();
    // The left edge is at 1024 - 360 = 664, so the panel ends flush with the right side of the
    // picture.
    const QRect frame(1024 - 360, 80, 360, 330);
    panel->resize(frame.size());
    panel->show();
    QCoreApplication::processEvents();
    // The label's lower left corner is mapped to panel coordinates and moved by the panel's place
    // in the picture, which gives the point the tip hangs from.
    const QPoint label = frame.topLeft() + panel->statusLabel()->mapTo(panel.get(), QPoint(0, panel->statusLabel()->height()));
    EXPECT_FALSE(saveScreenPicture(QSize(1024, 768), {{panel.get(), frame}, {&tip, QRect(label + QPoint(12, 4), tip.size())}},
                                   "speed_panel_failure_zh_1024")
                     .empty());
    EXPECT_THAT(cutTexts(*panel), testing::IsEmpty());
}

// The list shows 中 for the robot's "medium": the sentence names the speed so too.
TEST_F(RobotSpeedWidgetTest, under_chinese_a_refused_speed_is_named_as_the_list_shows_it)
{
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    connect();
    panel = makePanel();
    // Asserted first, because the checks below make sense only if the list really shows the
    // translated name.
    ASSERT_EQ(child<QComboBox>("cbxMovingSpeed")->currentText().toStdString(), "中");
    for (const Answer answer : {Answer::Refused, Answer::Held, Answer::Unsupported}) {
        controller().answerNext("setSystemParameter", {answer});
        click("btnSpeedSet");
        EXPECT_THAT(status().toStdString(), testing::HasSubstr("设为 中"));
        // Guards against the robot's raw value slipping into the sentence in place of the name the
        // list shows.
        EXPECT_THAT(status().toStdString(), testing::Not(testing::HasSubstr("medium")));
    }
    // A failed strategy read, as the label shows it beside the lists in 中文.
    controller().answer("getPrivateConfig", Answer::Failed);
    click("btnStrategyGet");
    EXPECT_EQ(status().toStdString(), "错误：获取运动策略失败：无法连接到机器人。");
    panel->setStyleSheet(panel->styleSheet() + "QWidget { background-color: rgb(45, 45, 45); color: white; }");
    const QRect frame(1024 - 360, 80, 360, 330);
    panel->resize(frame.size());
    panel->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(saveScreenPicture(QSize(1024, 768), {{panel.get(), frame}}, "speed_panel_error_zh_1024").empty());
    EXPECT_THAT(cutTexts(*panel), testing::IsEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
