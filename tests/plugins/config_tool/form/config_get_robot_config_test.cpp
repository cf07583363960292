// Get Robot Config: the worker against a programmable controller answer and
// the host's progress panel; short injected waits stand for the 30 s limit.
#include "plugins/config_tool/form/config_form_fixture.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/plugin_library_fixture.h"
#include "support/app/screenshot.h"
#include "support/source_log_capture.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <boost/thread/future.hpp>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::SourceLogCapture;

// Drives the Get Robot Config button with a promise standing for the controller's answer, and
// checks the panel journal, the editor's model ID and the captured log. Most tests hand over the
// promise with answerWith, press, then run events until the expected line appears, because the
// worker reports later than the click. Tests that step in during the wait first let the
// controller's journal show getRobotConfig, so that the disconnection, cancel or close meets a
// running request. This answer carries model ID 4098, which marks an applied configuration, while
// "<default>" marks an untouched editor.
const std::string robotText = R"({"base": {"model_id": 4098, "model_name": "Kairon KDK"}})";

class ConfigGetRobotConfigTest : public ConfigFormFixture {
protected:
    ConfigGetRobotConfigTest()
    {
        addRobotHost();
        open();
        // The whole wait is 5 × 20 = 100 ms. Tests that interrupt the wait replace it with 1000 ×
        // 20 ms = 20 s, so that the time-out cannot come first.
        form->setRobotConfigTiming({5, 20, 0});
    }
    void press() { child<QToolButton>("btnGetRobotConfig").click(); }
    // Looks for the exact line anywhere in the journal, so a line left by an earlier press matches
    // too. A test that expects the same line twice has to count lines instead.
    bool panelEnded(const std::string& line)
    {
        return settleUntil([&] {
            const auto journal = main->journal();
            return std::find(journal.begin(), journal.end(), line) != journal.end();
        });
    }
    QString modelId() const { return child<QLineEdit>("lnedtModelId").text(); }
    // The promise stays with the test, which may fulfil it before or after the press. Its future
    // can be fetched only once, so call this once for each promise; the shared future can then be
    // read by several requests.
    void answerWith(boost::promise<std::string>& promise)
    {
        robots->controller()->setRobotConfigFuture(promise.get_future().share());
    }

    // The failure's word, then the robot and what it was asked; not after the worker's own first check.
    std::string asked(const std::string& panel) const
    {
        if (panel == "Get robot config failure.")
            return {};
        return "\nRobot " + robots->getSelectedRobot()->getName() + " was asked for its configuration.";
    }

    SourceLogCapture log{"get_robot_config"};
};

TEST_F(ConfigGetRobotConfigTest, an_answer_fills_the_editor_then_the_panel_shows_done)
{
    boost::promise<std::string> answer;
    answer.set_value(robotText);
    answerWith(answer);
    press();
    ASSERT_TRUE(panelEnded("setProgressSuccess "));
    // Checked as soon as the success line is seen, with no further settling, so an editor filled
    // noticeably later than the panel fails here.
    EXPECT_EQ(modelId(), "4098");
    // The complete journal is compared, so an extra, missing or reordered panel call fails as
    // well.
    EXPECT_EQ(main->journal(), (std::vector<std::string>{
                                   "showProgressWidget Get Robot Config", "setProgressStatus Getting...",
                                   "setProgressValue 20", "setProgressStatus Done", "setProgressValue 100",
                                   "setProgressSuccess "}));
    const ProgressWidgetOptions options = *main->lastProgressOptions();
    EXPECT_EQ(options.parent, form.get());
    EXPECT_EQ(options.minimumWidth, 400);
    EXPECT_EQ(options.minimumHeight, 200);
    EXPECT_TRUE(options.frameless);
    EXPECT_FALSE(options.reserved);
    EXPECT_TRUE(options.modal);
    EXPECT_EQ(options.backgroundOpacity, 0.8);
}

TEST_F(ConfigGetRobotConfigTest, two_requests_one_after_the_other_each_get_their_own_worker)
{
    boost::promise<std::string> answer;
    answer.set_value(robotText);
    answerWith(answer);
    press();
    ASSERT_TRUE(panelEnded("setProgressSuccess "));
    // The second request reads the same shared future, which is still ready with the same text.
    press();
    // Counted rather than searched with panelEnded, because the first press already left a
    // matching success line.
    ASSERT_TRUE(settleUntil([&] { return main->journalOf("setProgressSuccess").size() == 2; }));
    EXPECT_EQ(main->journalOf("showProgressWidget").size(), 2u);
    EXPECT_EQ(robots->controller()->journalOf({"getRobotConfig"}).size(), 2u);
}

TEST_F(ConfigGetRobotConfigTest, each_failure_reaches_the_panel_and_the_log_and_changes_nothing)
{
    // One way to fail: arrange prepares the controller with a promise made for that row, and panel
    // is the first line of the expected error. The time-out row leaves its promise empty, and the
    // invalid future row ignores it and hands over a future with nothing behind it.
    struct Row {
        const char* label;
        std::function<void(boost::promise<std::string>&)> arrange;
        std::string panel;
    };
    const Row rows[] = {
        {"unsupported",
         [this](boost::promise<std::string>& answer) {
             answer.set_exception(robot_platforms::UnsupportedCommandException("getrobotconfig"));
             answerWith(answer);
         },
         "command not supported"},
        {"operation failed",
         [this](boost::promise<std::string>& answer) {
             answer.set_exception(robot_platforms::OperationFailException("getrobotconfig"));
             answerWith(answer);
         },
         "operation failed"},
        {"other exception",
         [this](boost::promise<std::string>& answer) {
             answer.set_exception(std::runtime_error("broken"));
             answerWith(answer);
         },
         "exception when performing"},
        {"time-out", [this](boost::promise<std::string>& answer) { answerWith(answer); }, "operation timeout"},
        {"invalid future",
         [this](boost::promise<std::string>&) { robots->controller()->setRobotConfigFuture({}); }, "Get robot config failure."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Connecting again for each row keeps it independent of the state the previous row left.
        robots->connectRobot();
        robots->controller()->setConnected(true);
        // A promise takes a single result, so each row needs its own. It also has to live until
        // the panel line arrives: an unfulfilled promise that is destroyed puts a broken promise
        // error into the future, and the time-out row would no longer time out.
        boost::promise<std::string> answer;
        row.arrange(answer);
        press();
        EXPECT_TRUE(panelEnded("setProgressError " + row.panel + asked(row.panel)));
        EXPECT_EQ(main->journalOf("setProgressSuccess"), std::vector<std::string>{});
        EXPECT_EQ(modelId(), "<default>");
    }
    // The log has its own wording for the last row: "future invalid", where the panel says "Get
    // robot config failure."
    for (const char* line : {"command not supported", "operation failed", "exception when performing",
                             "operation timeout", "future invalid"})
        EXPECT_TRUE(log.contains(line)) << line;
}

// A robot never connected is not a disconnected one: the editor says what to
// do and starts no request, and no panel waits for one.
TEST_F(ConfigGetRobotConfigTest, get_without_a_connected_robot_says_so_and_starts_nothing)
{
    // The two ways to have no connected robot: none selected, or one selected whose controller is
    // not connected.
    const std::function<void()> arrangements[] = {
        [this] { robots->setSelectedRobot(nullptr); },
        [this] { robots->controller()->setConnected(false); },
    };
    for (const auto& arrange : arrangements) {
        robots->connectRobot();
        arrange();
        // Both counts are taken after the arrangement, so the checks below judge only what the
        // press adds: one box more and no panel line.
        const size_t before = prompts->boxes().size();
        const size_t panelLines = main->journal().size();
        press();
        settle();
        ASSERT_EQ(prompts->boxes().size(), before + 1);
        const auto& box = prompts->boxes().back();
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.title, "Get Robot Config");
        EXPECT_EQ(box.text, "No robot is connected.\nConnect a robot from the robot list first, then try again.");
        EXPECT_EQ(box.parent, form.get());
        EXPECT_EQ(main->journal().size(), panelLines);
        EXPECT_EQ(modelId(), "<default>");
    }
    // This is what the worker logs when it finds no connection, so its absence shows that the
    // editor refused before a worker ran.
    EXPECT_FALSE(log.contains("robot disconnected"));

    // The editor as a 中文 operator opens it, Qt's buttons included.
    const ChineseTranslators chinese(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.config_tool");
    ASSERT_TRUE(chinese.loaded());
    // Opened anew with the translators loaded. The controller is still disconnected from the
    // second arrangement, so the press brings the same box in Chinese.
    open();
    press();
    const auto& box = prompts->boxes().back();
    EXPECT_EQ(box.title.toStdString(), "获取机器人配置");
    EXPECT_EQ(box.text.toStdString(), "未连接机器人。\n请先从机器人列表连接机器人，然后重试。");
    EXPECT_FALSE(saveScreenWithBox(box, "config_tool_zh_get_without_robot_1024x768").empty());
}

// The robot lost between the click and the worker's start: the worker's own
// check says so in its panel.
TEST_F(ConfigGetRobotConfigTest, a_worker_whose_robot_is_gone_when_it_runs_says_so_in_its_panel)
{
    robots->controller()->setConnected(false);
    // The worker is started directly, since the button would stop at the editor's own check and
    // show a box. QPointer turns null when the worker is destroyed, so the test can watch for the
    // deletion without touching a dead object.
    QPointer<NrvnGetRobotConfigTaskWorker> worker = new NrvnGetRobotConfigTaskWorker(plugin, {5, 20, 0});
    ASSERT_TRUE(worker->startTask(form.get()));
    EXPECT_TRUE(panelEnded("setProgressError Robot disconnected."));
    EXPECT_TRUE(settleUntil([&] { return log.contains("robot disconnected"); }));
    EXPECT_TRUE(robots->controller()->journalOf({"getRobotConfig"}).empty());
    // It deletes itself once its thread ended.
    EXPECT_TRUE(settleUntil([&] {
        // Running the event loop by plain processEvents calls does not deliver deferred deletes,
        // so they are sent by hand on each poll.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return worker.isNull();
    }));
}

TEST_F(ConfigGetRobotConfigTest, text_that_is_no_json_shows_the_reader_message)
{
    boost::promise<std::string> answer;
    // The promise succeeds here, with an object cut off before its value, so the failure comes
    // from reading the text and not from the request.
    answer.set_value("{\"base\": ");
    answerWith(answer);
    press();
    // Waiting for any error line and comparing it afterwards shows a wrong text in the test
    // output, where a search for the exact line would only time out.
    ASSERT_TRUE(settleUntil([&] { return !main->journalOf("setProgressError").empty(); }));
    const std::string line = main->journalOf("setProgressError").front();
    EXPECT_EQ(line, "setProgressError The configuration robot " + robots->getSelectedRobot()->getName() + " sent is not JSON.");
    EXPECT_EQ(modelId(), "<default>");
    EXPECT_TRUE(log.contains("sent is not JSON. * Line 1"));
}

TEST_F(ConfigGetRobotConfigTest, a_disconnection_during_the_wait_ends_it)
{
    form->setRobotConfigTiming({1000, 20, 0});
    boost::promise<std::string> answer;
    answerWith(answer);
    press();
    // Disconnecting before the controller was asked would meet an earlier check with another
    // message: the editor's box or the worker's "Robot disconnected."
    ASSERT_TRUE(settleUntil([&] { return !robots->controller()->journalOf({"getRobotConfig"}).empty(); }));
    robots->controller()->setConnected(false);
    EXPECT_TRUE(panelEnded("setProgressError disconnected" + asked("disconnected")));
}

TEST_F(ConfigGetRobotConfigTest, under_chinese_a_failed_get_names_the_robot_and_what_it_was_asked)
{
    const ChineseTranslators chinese(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.config_tool");
    ASSERT_TRUE(chinese.loaded());
    const std::string robot = robots->getSelectedRobot()->getName();
    // The second row leaves the promise empty, so its request runs into the 100 ms time-out.
    const std::pair<std::function<void(boost::promise<std::string>&)>, std::string> rows[] = {
        {[](boost::promise<std::string>& answer) {
             answer.set_exception(robot_platforms::OperationFailException("getrobotconfig"));
         },
         "操作失败"},
        {[](boost::promise<std::string>&) {}, "操作超时"},
    };
    for (const auto& [arrange, word] : rows) {
        SCOPED_TRACE(word);
        boost::promise<std::string> answer;
        arrange(answer);
        answerWith(answer);
        // Both rows write to one journal, so the failure of this row is the line that raises the
        // count by one.
        const std::size_t before = main->journalOf("setProgressError").size();
        press();
        ASSERT_TRUE(settleUntil([&] { return main->journalOf("setProgressError").size() == before + 1; }));
        EXPECT_EQ(main->journalOf("setProgressError").back(),
                  "setProgressError " + word + "\n已向机器人 " + robot + " 请求其配置。");
    }
}

TEST_F(ConfigGetRobotConfigTest, an_answer_after_cancel_is_never_applied)
{
    form->setRobotConfigTiming({1000, 20, 0});
    boost::promise<std::string> answer;
    answerWith(answer);
    press();
    ASSERT_TRUE(settleUntil([&] { return !robots->controller()->journalOf({"getRobotConfig"}).empty(); }));
    main->pressCancel();
    // The answer becomes ready only after the cancel, so a worker that missed the cancel would
    // have a valid configuration to apply.
    answer.set_value(robotText);
    EXPECT_TRUE(settleUntil([&] { return log.contains("canceled"); }));
    // Handles what is still queued after the log line, so that a late fill of the editor would
    // show in the checks below.
    settle();
    EXPECT_EQ(modelId(), "<default>");
    EXPECT_EQ(main->journalOf("setProgressSuccess"), std::vector<std::string>{});
}

TEST_F(ConfigGetRobotConfigTest, a_cancel_while_the_robot_has_not_answered_ends_the_wait_as_canceled)
{
    form->setRobotConfigTiming({1000, 20, 0});
    boost::promise<std::string> answer;
    answerWith(answer);
    press();
    ASSERT_TRUE(settleUntil([&] { return !robots->controller()->journalOf({"getRobotConfig"}).empty(); }));
    main->pressCancel();
    EXPECT_TRUE(settleUntil([&] { return !main->journalOf("setProgressError").empty(); }));
    settle();
    // The whole list is compared: one error only, and without the sentence naming the robot that
    // other failures during the wait carry.
    EXPECT_EQ(main->journalOf("setProgressError"), std::vector<std::string>{"setProgressError canceled"});
    EXPECT_EQ(modelId(), "<default>");
}

TEST_F(ConfigGetRobotConfigTest, without_a_main_service_nothing_starts)
{
    // The editor is already open when the service goes, and the answer is ready, so the missing
    // service is the only thing that can hold the request back.
    context->removeService(main);
    boost::promise<std::string> answer;
    answer.set_value(robotText);
    answerWith(answer);
    press();
    settle();
    EXPECT_TRUE(main->journal().empty());
    EXPECT_TRUE(robots->controller()->journalOf({"getRobotConfig"}).empty());
}

TEST_F(ConfigGetRobotConfigTest, closing_the_editor_stops_a_running_worker)
{
    form->setRobotConfigTiming({1000, 20, 0});
    boost::promise<std::string> answer;
    answerWith(answer);
    press();
    ASSERT_TRUE(settleUntil([&] { return !robots->controller()->journalOf({"getRobotConfig"}).empty(); }));
    // The destructor cancels the worker and waits for its thread, so nothing
    // of it runs (or reaches the panel) afterwards.
    form.reset();
    // Fulfilled after the editor is gone, to give a worker that was still running something to
    // report.
    answer.set_value(robotText);
    // The condition is never met, so this just runs events for the full 100 ms; its result does
    // not matter.
    settleUntil([] { return false; }, 100);
    EXPECT_TRUE(main->journalOf("setProgressError").empty());
    EXPECT_TRUE(main->journalOf("setProgressSuccess").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
