// The audit-log plug-in on the fake host: the fetch against the recording
// controller, the form's tables, the audit log file both ways.
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_data.h"
#include "support/app/fake_robot_manager.h"
#include "support/app/fake_workspace.h"
#include "support/app/instant_wait_policy.h"
#include "support/app/qt_printers.h"
#include "support/app/screenshot.h"
#include "support/app/socket_robot.h"
#include "support/connect_replies.h"
#include "support/fake_robot.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include "context/application_context.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/robot_answering_agent.h"
#include "host_api/robots/robot.h"
#include "tools/audit_log/audit_log_cmd.h"
#include "tools/audit_log/audit_log_file.h"
#include "tools/audit_log/audit_log_plugin.h"
#include "tools/audit_log/nrvn_audit_log_form.h"
#include "tools/log_widgets/log_file_bytes.h"
#include "tools/log_widgets/nrvn_tab_widget.h"

#include <QCoreApplication>
#include <QDir>
#include <QTableWidget>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <iterator>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::system_resource::OperationAuditLog;
using log_view::AuditRecords;
using Strings = std::vector<std::string>;

// Drives the audit-log plug-in inside a fake application by calling its form's button and tab
// handlers directly. The fixture starts the fake services, initializes the plug-in and opens the
// form on first use. Records built by the helpers are handed to the fake controller, reach the
// local table through the fetch handler, and travel from there into files and back into new tabs.
// Scripted prompts answer the file chooser and keep the message boxes, so the checks compare box
// texts, table cells and file bytes. A derived fixture sends the fetch over a socket to a fake
// robot instead.
OperationAuditLog auditRecord(int level, const std::string& content, uint64_t timestamp = 1700000000)
{
    OperationAuditLog record;
    record.timestamp = timestamp;
    record.peer_ip = "192.168.11.20";
    record.level = level;
    record.source = "rest.api";
    record.content = content;
    record.timestampstr = "2026-03-05 07:08:09";
    return record;
}

// The content is the record's own 1-based number, so a cell's text tells which record landed in a
// row. Levels cycle 1, 2, 3, 0: record 953 gets 953 % 4 = 1.
AuditRecords numbered(int count)
{
    AuditRecords records;
    for (int i = 1; i <= count; ++i) records.push_back(auditRecord(i % 4, std::to_string(i)));
    return records;
}

// Members are built in declaration order before the constructor body runs, so the context must
// stay above the plug-in host that is made from it. The fixture keeps its own pointers to the
// fakes, which lets a test steer them after they were added to the context.
class AuditLogTest : public ::testing::Test {
protected:
    AuditLogTest()
    {
        // The three pointers have different types; casting each to the common service pointer lets
        // them share one initializer list.
        for (const auto& service : {context::IContext::ServicePtr(robots), context::IContext::ServicePtr(main),
                                    context::IContext::ServicePtr(workspace)})
            context->addService(service);
        // The services run before the plug-in is initialized. These are EXPECTs because a fatal
        // gtest assertion cannot be used in a constructor.
        EXPECT_TRUE(context->startAllServices());
        // Set before a test can click anything. The socket fixture's constructor runs after this
        // one and puts its own policy in place.
        plugin->setWaitPolicy(waits);
        EXPECT_TRUE(plugin->initialize(pluginHost));
    }
    ~AuditLogTest() override
    {
        // Teardown mirrors the setup: the plug-in is finalized while the services are still
        // registered, and only then are they removed.
        plugin->finalize();
        context->removeAllServices();
    }
    // Finds the command by its dynamic type among the context's services and gives null when none
    // matches.
    boost::shared_ptr<log_view::AuditLogCmd> command() const
    {
        for (const auto& service : context->getAllServices()) {
            if (const auto found = boost::dynamic_pointer_cast<log_view::AuditLogCmd>(service)) return found;
        }
        return nullptr;
    }
    // Runs the command only when there is no form, because running it again with a form open would
    // hide the dock. A test that has to see that no form exists must ask plugin->form() instead,
    // as this call would create one.
    log_view::NrvnAuditLogForm& form()
    {
        if (!plugin->form()) command()->execute(nullptr);
        return *plugin->form();
    }
    // The robot is connected first, since a fetch without one ends in an error box rather than
    // rows. The handler is called synchronously, so the local table can be checked as soon as this
    // returns.
    void fetch(AuditRecords records)
    {
        robots->connectRobot();
        robots->controller()->setOperationAuditLogs(std::move(records));
        form().onBtnGetLogClicked();
    }
    // Gives the boxes since the start of the test, oldest first, as "title: text". The list grows
    // with each box, so loops look at back(). The detailed text is not part of it and is checked
    // separately.
    Strings boxTexts() const
    {
        Strings texts;
        for (const auto& box : prompts->boxes()) texts.push_back((box.title + ": " + box.text).toStdString());
        return texts;
    }
    // Index 0 is the local tab and loaded files follow from 1. The index must name an existing
    // table tab, because the cast's result is dereferenced unchecked.
    QTableWidget& tableAt(int index) { return *qobject_cast<QTableWidget*>(form().tabWidget()->widget(index)); }
    // Each call takes a fresh name, saved0.log, then saved1.log, so a second save leaves the first
    // file in place for comparison. The chooser's answer is queued before the click because the
    // handler asks for it during the call.
    std::string save()
    {
        const std::string path = folder.file("saved" + std::to_string(saves_++) + ".log");
        prompts->chooseFile({QString::fromStdString(path), {}});
        form().onBtnSaveLogClicked();
        return path;
    }
    // Queues the path as the chooser's answer, then clicks. A refused file shows up as a box, not
    // as a result here.
    void load(const std::string& path)
    {
        prompts->chooseFile({QString::fromStdString(path), {}});
        form().onBtnLoadLogClicked();
    }

    pilotdeck::test::TempFolder folder;
    ScriptedPromptRunner::Scope prompts;
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<FakeWorkspace> workspace = boost::make_shared<FakeWorkspace>();
    std::shared_ptr<InstantWaitPolicy> waits = std::make_shared<InstantWaitPolicy>();
    boost::shared_ptr<log_view::AuditLogPlugin> plugin = boost::make_shared<log_view::AuditLogPlugin>();
    boost::shared_ptr<FakePluginHost> pluginHost = boost::make_shared<FakePluginHost>(context);

private:
    int saves_ = 0;
};

// The fetch over a real controller and socket to the fake robot, with the production wait.
class AuditLogSocketTest : public AuditLogTest {
protected:
    AuditLogSocketTest()
    {
        robots->setSelectedRobot(robot_.robot());
        plugin->setWaitPolicy(std::make_shared<plugin::RobotWaitPolicy>());
        // The outcome is kept in a flag because a constructor cannot stop the test; the test
        // asserts it first.
        connectedOk_ = robot_.connect();
    }
    ~AuditLogSocketTest() override
    {
        // The derived destructor runs first, then robot_ is destroyed, and only then does the base
        // finalize the plug-in. Clearing the selection here keeps the manager from still having
        // robot_'s robot selected at that point.
        robots->setSelectedRobot(nullptr);
    }

    SocketRobot robot_;
    bool connectedOk_ = false;
};

TEST_F(AuditLogSocketTest, a_fetch_the_robot_refuses_names_the_robot_in_english_and_chinese)
{
    ASSERT_TRUE(connectedOk_);
    using pilotdeck::test::FakeRobot;
    // The first refusal is fetched before the translators exist, so its box is in English.
    robot_.fake().on("getoperationauditlogs", FakeRobot::unsupported());
    form().onBtnGetLogClicked();
    // The second refusal is an ordinary reply carrying a codestr. The expected Chinese box shows a
    // sentence for it, not the raw "operation_fail".
    Json::Value refusal(Json::objectValue);
    refusal["code"] = 0;
    refusal["codestr"] = "operation_fail";
    robot_.fake().on("getoperationauditlogs", FakeRobot::reply(refusal));
    {
        // The form was already built under English, so the second box also shows that the text is
        // translated when the fetch fails, not when the form is created.
        const ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                         "/pilotdeck.plugin.audit_log");
        ASSERT_TRUE(chinese.loaded());
        form().onBtnGetLogClicked();
    }
    EXPECT_EQ(boxTexts(), (Strings{"Error: failed to get data: unsupported command\nRobot: Robot SN-0042",
                                   "错误: 获取数据失败：机器人无法执行该操作。\n机器人：Robot SN-0042"}));
}

TEST_F(AuditLogTest, three_thousand_records_show_the_last_2048_while_a_save_writes_all)
{
    fetch(numbered(3000));
    QTableWidget& local = *form().localTable();
    // The table drops the oldest 3000 - 2048 = 952 records, so row 0 holds record 953 and row 2047
    // holds record 3000.
    ASSERT_EQ(local.rowCount(), 2048);
    EXPECT_EQ(local.item(0, 4)->text(), "953");
    EXPECT_EQ(local.item(2047, 4)->text(), "3000");
    // Record 953 has level 953 % 4 = 1, which is shown as Major in yellow.
    EXPECT_EQ(local.item(0, 2)->text(), "Major");
    EXPECT_TRUE(local.item(0, 2)->foreground().color() == QColor(255, 255, 0));
    // The row limit applies to the table only; the form still holds all the records, and a save
    // takes them from there.
    EXPECT_EQ(form().localRecords().size(), 3000u);
    const std::string path = save();
    load(path);
    // A loaded file opens in tab 1 under the same row limit.
    EXPECT_EQ(tableAt(1).rowCount(), 2048);
    // Saving the file tab writes that tab's records.
    const std::string again = save();
    // Equal bytes mean nothing was lost on the way through load and save; writing just the visible
    // rows would have left 2048 records.
    EXPECT_EQ(pilotdeck::test::readFileBytes(again), pilotdeck::test::readFileBytes(path));
    EXPECT_EQ(log_view::readAuditLogFile(pilotdeck::test::readFileBytes(again)).records.size(), 3000u);
    EXPECT_TRUE(prompts->boxes().empty());
}

TEST_F(AuditLogTest, each_level_shows_its_name_and_colours_its_whole_row)
{
    struct Row {
        int level;
        const char* name;
        QColor colour;
    };
    // Levels 0 to 3 have names and colours of their own. 7 and -1 lie outside on either side and
    // both fall back to "NULL" in white.
    const Row rows[] = {
        {0, "Critical", QColor(255, 0, 0)},    {1, "Major", QColor(255, 255, 0)},
        {2, "Minor", QColor(0, 255, 0)},       {3, "Trivial", QColor(192, 192, 192)},
        {7, "NULL", QColor(255, 255, 255)},    {-1, "NULL", QColor(255, 255, 255)},
    };
    AuditRecords records;
    for (const Row& row : rows) records.push_back(auditRecord(row.level, "level " + std::to_string(row.level)));
    fetch(records);
    QTableWidget& local = *form().localTable();
    // Must be fatal: the loop below uses the table's row number as an index into rows.
    ASSERT_EQ(local.rowCount(), static_cast<int>(std::size(rows)));
    for (int at = 0; at < local.rowCount(); ++at) {
        const Row& row = rows[at];
        SCOPED_TRACE(row.level);
        EXPECT_EQ(local.item(at, 2)->text().toStdString(), row.name);
        for (int column = 0; column < local.columnCount(); ++column) {
            const QTableWidgetItem& item = *local.item(at, column);
            // The names include the alpha channel, so a difference in transparency fails too, and
            // a failure prints readable colours.
            EXPECT_EQ(item.foreground().color().name(QColor::HexArgb).toStdString(),
                      row.colour.name(QColor::HexArgb).toStdString())
                << "column " << column;
            // The mask drops the vertical alignment flags. Only column 2, the level, is centred.
            EXPECT_EQ(item.textAlignment() & Qt::AlignHorizontal_Mask,
                      column == 2 ? int(Qt::AlignHCenter) : int(Qt::AlignLeft))
                << "column " << column;
        }
    }
}

TEST_F(AuditLogTest, the_file_is_styled_json_with_the_low_32_bits_of_the_timestamp)
{
    // 0x100000005 is 2^32 + 5, so 5 is written. 1700000000 is below 2^32 and comes out unchanged.
    const AuditRecords records = {auditRecord(0, "login \"admin\" ✓", 0x100000005ull), auditRecord(7, "x")};
    EXPECT_EQ(log_view::auditLogFileText(records),
              "[\n"
              "   {\n"
              "      \"content\" : \"login \\\"admin\\\" \\u2713\",\n"
              "      \"level\" : 0,\n"
              "      \"peer_ip\" : \"192.168.11.20\",\n"
              "      \"source\" : \"rest.api\",\n"
              "      \"timestamp\" : 5,\n"
              "      \"timestampstr\" : \"2026-03-05 07:08:09\"\n"
              "   },\n"
              "   {\n"
              "      \"content\" : \"x\",\n"
              "      \"level\" : 7,\n"
              "      \"peer_ip\" : \"192.168.11.20\",\n"
              "      \"source\" : \"rest.api\",\n"
              "      \"timestamp\" : 1700000000,\n"
              "      \"timestampstr\" : \"2026-03-05 07:08:09\"\n"
              "   }\n"
              "]\n");
}

TEST_F(AuditLogTest, loading_reports_each_kind_of_bad_file_naming_it_and_leaves_the_tabs)
{
    struct Row {
        const char* bytes;
        const char* box;
        // The start of the reader's or the codec's own message, behind the box's details; none when empty.
        const char* details;
    };
    // The first three parse but yield no records, the next three hold entries that cannot be
    // turned into records, and the last two are not JSON at all, zero bytes included.
    const Row rows[] = {
        {"[]", "Error: failed to load file: empty file", ""},
        {"42", "Error: failed to load file: empty file", ""},
        {"{}", "Error: failed to load file: empty file", ""},
        {R"({"a": {"level": 1}})", "Error: failed to deserialize data", ""},
        {R"([{"level": "high"}])", "Error: failed to deserialize data", "Value is not convertible to Int."},
        {R"([{"level": 1}, 5])", "Error: failed to deserialize data", "in Json::Value::find"},
        {"not json", "Error: failed to parse data", "* Line 1, Column 1"},
        {"", "Error: failed to parse data", "* Line 1, Column 1"},
    };
    const std::string path = folder.file("bad.log");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        pilotdeck::test::writeFileBytes(path, row.bytes);
        load(path);
        EXPECT_EQ(boxTexts().back(), std::string(row.box) + "\nFile: " + path);
        const QString details = prompts->boxes().back().detailedText;
        // The details start with the path and a colon. Only the beginning of the library's message
        // is compared, so the rest of its wording is left open.
        if (*row.details == '\0')
            EXPECT_TRUE(details.isEmpty()) << details.toStdString();
        else
            EXPECT_TRUE(details.startsWith(QString::fromStdString(path + ": ") + row.details)) << details.toStdString();
        // Only the local tab is there: a refused file adds none.
        EXPECT_EQ(form().tabWidget()->count(), 1);
    }
    // Files refused before they are parsed.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.file("logs.log"))));
    const std::string huge = folder.file("huge.log");
    pilotdeck::test::writeFileBytes(huge, "");
    // Extending the empty file gives it a size one byte over the limit without writing any data.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(log_view::defaultMaxLogFileBytes + 1)), 0);
    const struct {
        std::string path;
        const char* box;
    } refused[] = {
        {folder.file("missing.log"), "Error: failed to open file"},
        {folder.file("logs.log"), "Error: not a regular file"},
        {huge, "Error: file too large"},
        // A /sys file says 4096 bytes and holds a few: the read comes up short.
        {"/sys/devices/system/cpu/online", "Error: failed to read file"},
    };
    for (const auto& row : refused) {
        load(row.path);
        EXPECT_EQ(boxTexts().back(), std::string(row.box) + "\nFile: " + row.path);
    }
    EXPECT_EQ(form().tabWidget()->count(), 1);
    // A record without "level" is Critical; comments are allowed.
    const std::string good = folder.file("good.log");
    // One file covers a leading comment, a missing level, which counts as 0, and a non-ASCII
    // character stored unescaped.
    pilotdeck::test::writeFileBytes(good, "// saved\n[{\"content\": \"ä\"}]");
    load(good);
    // Loading the same file again opens another tab with the same title, which makes three tabs
    // with the local one.
    load(good);
    ASSERT_EQ(form().tabWidget()->count(), 3);
    EXPECT_EQ(form().tabWidget()->tabText(1), "good.log");
    EXPECT_EQ(form().tabWidget()->tabText(2), "good.log");
    EXPECT_EQ(tableAt(2).item(0, 2)->text(), "Critical");
    EXPECT_EQ(tableAt(2).item(0, 4)->text(), "ä");
}

TEST_F(AuditLogTest, fetch_failures_say_what_happened_and_leave_the_rows)
{
    // No robot is connected yet, so the first box has no robot line.
    form().onBtnGetLogClicked();
    fetch(numbered(3));
    // The next three clicks use these up in order: unsupported command, could not connect, and a
    // withheld reply that ends as a timeout.
    robots->controller()->answerNext("getOperationAuditLogs", {Answer::Unsupported, Answer::Failed, Answer::Held});
    form().onBtnGetLogClicked();
    form().onBtnGetLogClicked();
    form().onBtnGetLogClicked();
    // A robot is still selected although its link is down, so this box names it, unlike the first.
    robots->controller()->setConnected(false);
    form().onBtnGetLogClicked();
    robots->controller()->setConnected(true);
    // The name has to be read before the selection is cleared below.
    const std::string robot = "\nRobot: " + robots->getSelectedRobot()->getName();
    robots->setSelectedRobot(nullptr);
    form().onBtnGetLogClicked();
    EXPECT_EQ(boxTexts(), (Strings{"Error: failed to get data: no robot connected",
                                   "Error: failed to get data: unsupported command" + robot,
                                   "Error: failed to get data: Could not connect to the robot." + robot,
                                   "Error: failed to get data: request timed out" + robot,
                                   "Error: failed to get data: no robot connected" + robot,
                                   "Error: failed to get data: no robot connected"}));
    // The robot's own message is behind the details, not in the text.
    EXPECT_EQ(prompts->boxes().at(2).detailedText, "connection fail");
    // The three rows come from the one successful fetch; the failures after it neither cleared nor
    // replaced them.
    EXPECT_EQ(form().localTable()->rowCount(), 3);
    EXPECT_EQ(form().localRecords().size(), 3u);
    EXPECT_EQ(prompts->boxes().at(1).icon, QMessageBox::Critical);
}

// A robot that stopped answering is why its fetch failed, whatever the wait saw of the link.
TEST_F(AuditLogTest, a_fetch_on_a_silent_robot_says_it_is_not_answering_or_that_its_link_was_dropped)
{
    using Answering = RobotAnsweringAgent::Answering;
    robots->connectRobot();
    RobotAnsweringAgent& answering = *robots->controller()->getAnsweringAgent();
    const std::string robot = "\nRobot: " + robots->getSelectedRobot()->getName();
    answering.setAnswering(Answering::notAnswering);
    // A held reply would otherwise be reported as "request timed out"; the agent's state takes
    // precedence.
    robots->controller()->answerNext("getOperationAuditLogs", {Answer::Held});
    form().onBtnGetLogClicked();
    answering.setAnswering(Answering::linkDropped);
    robots->controller()->answerNext("getOperationAuditLogs", {Answer::Held});
    form().onBtnGetLogClicked();
    // A lost link alone would read "no robot connected". With linkDropped set, the box still gives
    // the drop as the reason.
    robots->controller()->setConnected(false);
    form().onBtnGetLogClicked();
    robots->controller()->setConnected(true);
    answering.setAnswering(Answering::answering);
    const std::string dropped = "Error: failed to get data: the robot stopped answering and its connection was dropped";
    EXPECT_EQ(boxTexts(), (Strings{"Error: failed to get data: the robot is not answering" + robot, dropped + robot,
                                   dropped + robot}));
}

TEST_F(AuditLogTest, saving_nothing_and_the_local_tab_rule)
{
    // The empty save is refused before a file is asked for, so the journal holds just the box.
    form().onBtnSaveLogClicked();
    EXPECT_EQ(boxTexts(), (Strings{"Error: failed to write file: empty data"}));
    EXPECT_TRUE(prompts->journal().size() == 1u);  // no chooser was asked
    // Double-clicking closes a tab, except the local one, which warns instead. The file tab opened
    // below does close.
    form().onTabDblClicked(0);
    EXPECT_EQ(boxTexts().back(), "Warning: local log can not be closed");
    fetch(numbered(2));
    load(save());
    ASSERT_EQ(form().tabWidget()->count(), 2);
    form().onTabDblClicked(1);
    EXPECT_EQ(form().tabWidget()->count(), 1);
}

TEST_F(AuditLogTest, save_failures_name_the_file_and_put_the_system_reason_behind_the_details)
{
    fetch(numbered(2));
    // A folder with this name stands where the save wants to create its file.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.file("taken.log"))));
    struct Row {
        std::string path;
        const char* box;
        const char* reason;
    };
    // The first path fails because its parent folders do not exist, the second because a folder
    // already has that name.
    const Row rows[] = {
        {folder.file("no/such/dir/x.log"), "Error: failed to open file", "No such file or directory"},
        {folder.file("taken.log"), "Error: failed to open file", "Filename refers to a directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        prompts->chooseFile({QString::fromStdString(row.path), {}});
        form().onBtnSaveLogClicked();
        EXPECT_EQ(boxTexts().back(), std::string(row.box) + "\nFile: " + row.path);
        EXPECT_EQ(prompts->boxes().back().detailedText.toStdString(), row.path + ": " + row.reason);
    }
    // The disk fills up under the save.
    const std::string full = folder.file("full.log");
    prompts->chooseFile({QString::fromStdString(full), {}});
    const std::size_t boxes = prompts->boxes().size();
    {
        // Two records need far more than 16 bytes, so the file opens but the write fails. The
        // limit is confined to this block so that it covers the save alone.
        const pilotdeck::test::FileSizeLimit limit(16);
        form().onBtnSaveLogClicked();
    }
    ASSERT_EQ(prompts->boxes().size(), boxes + 1);
    EXPECT_EQ(boxTexts().back(), "Error: failed to write file\nFile: " + full);
    EXPECT_EQ(prompts->boxes().back().detailedText.toStdString(), full + ": File too large");
    // The failed save leaves no partly written file behind.
    EXPECT_FALSE(QDir().exists(QString::fromStdString(full)));
}

TEST_F(AuditLogTest, the_command_toggles_one_form_and_a_closed_form_is_rebuilt_empty)
{
    const auto cmd = command();
    EXPECT_EQ(cmd->getText(""), "Audit\nLog");
    EXPECT_EQ(cmd->getMenuOrder(), 14);
    // The command is disabled until the fetch below connects a robot.
    EXPECT_FALSE(cmd->isEnabled());
    fetch(numbered(2));
    EXPECT_TRUE(cmd->isEnabled());
    auto* first = plugin->form();
    // The form is already open from the fetch, so this run hides its dock and keeps the same
    // object. The journals show one dock added and one toggle.
    cmd->execute(nullptr);
    EXPECT_EQ(plugin->form(), first);
    EXPECT_EQ(main->journalOf("addDockWidget"), (Strings{"addDockWidget Audit Log area 2 min 125x75"}));
    EXPECT_EQ(main->journalOf("toggleDockWidget"), (Strings{"toggleDockWidget Audit Log hidden"}));
    first->close();
    // Pending events are run so that cleanup queued by the close is done before the pointer is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(plugin->form(), nullptr);
    // form() finds no form and runs the command, which builds a new one. It starts with no rows
    // although the plug-in still holds the two fetched records.
    EXPECT_EQ(form().localTable()->rowCount(), 0);
    EXPECT_EQ(plugin->fetchedRecords().size(), 2u);
    // Without a workspace the command does nothing.
    context->removeService(workspace);
    // The check above reopened a form; it has to go so that a null result afterwards shows the
    // command created nothing.
    plugin->deleteForm();
    cmd->execute(nullptr);
    EXPECT_EQ(plugin->form(), nullptr);
}

TEST_F(AuditLogTest, screenshot_of_a_fetched_log)
{
    const char* contents[] = {"user admin logged in",       "map \"office-3F\" uploaded", "virtual wall edited",
                              "emergency stop pressed",     "firmware update refused",   "password changed",
                              "POI p12 removed",            "patrol started"};
    AuditRecords records;
    for (int i = 0; i < 30; ++i) {
        // Each fifth record gets the unnamed level 7, for example i = 9, and the others cycle
        // through 0 to 3. Timestamps are a minute apart.
        OperationAuditLog record = auditRecord(i % 5 == 4 ? 7 : i % 4, contents[i % 8], 1700000000u + 60u * i);
        record.peer_ip = i % 3 == 0 ? "192.168.11.20" : "10.0.0.7";
        record.source = i % 2 == 0 ? "rest.api" : "console";
        // With i from 0 to 29 the minutes run from 10 to 39, so they need no zero padding.
        record.timestampstr = "2026-03-05 07:" + std::to_string(10 + i) + ":00";
        records.push_back(record);
    }
    fetch(records);
    form().setStyleSheet("QWidget { background-color: rgb(30, 30, 30); color: rgb(220, 220, 220); }");
    form().resize(1000, 560);
    form().show();
    QCoreApplication::processEvents();
    form().localTable()->selectRow(26);
    EXPECT_FALSE(saveScreenshot(form(), "audit_log_viewer").empty());
    // "2026-03-05 07:10:00" and its neighbours whole, Content taking the rest.
    QTableWidget& table = *form().localTable();
    // The widest text of a column, as the view asks it of its items (public on the base class).
    const QAbstractItemView& view = table;
    // The last column is left out because it takes whatever width remains; the others must fit
    // their widest text.
    for (int column = 0; column + 1 < table.columnCount(); ++column)
        EXPECT_GE(table.columnWidth(column), view.sizeHintForColumn(column))
            << table.horizontalHeaderItem(column)->text().toStdString();
}

TEST_F(AuditLogTest, under_chinese_an_empty_save_and_a_failed_write_say_what_failed_and_name_the_file)
{
    // Installed before the first use of form(), so the form itself is also built under Chinese.
    const ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                     "/pilotdeck.plugin.audit_log");
    ASSERT_TRUE(chinese.loaded());
    form().onBtnSaveLogClicked();
    ASSERT_EQ(prompts->boxes().size(), 1u);
    // The ASCII colon after the title comes from boxTexts(); the full-width one belongs to the
    // translated text.
    EXPECT_EQ(boxTexts().back(), "错误: 写入文件失败：数据为空");
    EXPECT_FALSE(saveBoxPicture(prompts->boxes().back(), "audit_log_zh_empty_save_box").empty());
    fetch(numbered(2));
    const std::string full = folder.file("full.log");
    prompts->chooseFile({QString::fromStdString(full), {}});
    {
        // The same 16-byte limit as in the English test, now checking the translated text. The
        // system's reason in the details stays in English.
        const pilotdeck::test::FileSizeLimit limit(16);
        form().onBtnSaveLogClicked();
    }
    ASSERT_EQ(prompts->boxes().size(), 2u);
    EXPECT_EQ(boxTexts().back(), "错误: 写入文件失败\n文件：" + full);
    EXPECT_EQ(prompts->boxes().back().detailedText.toStdString(), full + ": File too large");
    EXPECT_FALSE(saveBoxPicture(prompts->boxes().back(), "audit_log_zh_full_disk_box").empty());
}

TEST_F(AuditLogTest, under_chinese_a_get_log_failure_says_what_failed_and_keeps_the_robots_message_for_the_details)
{
    const ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                     "/pilotdeck.plugin.audit_log");
    ASSERT_TRUE(chinese.loaded());
    // A successful fetch comes first so that the picture has 24 rows behind the box.
    fetch(numbered(24));
    robots->controller()->answerNext("getOperationAuditLogs", {Answer::Failed});
    form().onBtnGetLogClicked();
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const MessageBoxPrompt box = prompts->boxes().back();
    EXPECT_EQ(box.title.toStdString(), "错误");
    EXPECT_EQ(box.text.toStdString(), "获取数据失败：无法连接到机器人。\n机器人：" + robots->getSelectedRobot()->getName());
    // The robot's own message is passed on untranslated, and only in the details.
    EXPECT_EQ(box.detailedText, "connection fail");
    // The form docked along the bottom of a 1024 x 768 main window, the box over it.
    DockedForm docked(form());
    // The rectangle spans the full width and ends at the window's bottom edge: 408 + 360 = 768.
    EXPECT_FALSE(saveBoxOverWindow(box, &docked.dock(), QRect(0, 408, 1024, 360), QSize(1024, 768),
                                   "audit_log_get_log_failure_zh_1024")
                     .empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
