// The "Onlineslam Log" filter dialog and its robot log page, against the
// recording controller serving configuration text.
#include "peer_log_fixture.h"

#include "support/app/screenshot.h"
#include "support/json_text.h"
#include "tools/peer_log/nrvn_filter_form.h"
#include "tools/peer_log/nrvn_line_edit.h"
#include "tools/peer_log/robot_log_config_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>

#include <boost/thread/future.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Strings = std::vector<std::string>;

// Drives the filter dialog and its robot page through their own models, buttons and slots, and
// checks what they leave behind. On the viewer side, a dialog takes the viewer's level, include
// and exclude strings when it is built, and Ok writes them back. On the robot side, serveConfig()
// puts a configuration on the recording controller, a page or dialog built afterwards reads it,
// and sentUpdate() recovers what went back from the controller's journal. A robot must be
// connected before serveConfig() needs the controller, so tests call viewer() or
// initializeAndConnect() first.
class PeerLogFilterDialogTest : public PeerLogFixture {
protected:
    // The promise is fulfilled before its future is handed over, so a read finds the text at once
    // and no test has to wait. Call it again to change what the next read gets; pages already
    // built keep what they read.
    void serveConfig(const std::string& text)
    {
        boost::promise<std::string> promise;
        promise.set_value(text);
        robots->controller()->setRobotConfigFuture(promise.get_future().share());
    }
    // Set the viewer's records and filter values before calling this, since the dialog fills its
    // lists from them while it is being built. The first call also connects the robot and docks
    // the viewer.
    std::unique_ptr<log_view::NrvnFilterForm> dialog()
    {
        return std::make_unique<log_view::NrvnFilterForm>(plugin, &viewer());
    }
    // Keeps the model's row order, so comparing the result checks the sorting as well as the
    // content.
    static Strings texts(const QStandardItemModel& model, bool checkedOnly = false)
    {
        Strings out;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (!checkedOnly || model.item(row)->checkState() == Qt::Checked)
                out.push_back(model.item(row)->text().toStdString());
        }
        return out;
    }
    // Changes the model only, on each row whose text matches; a text that is not listed changes
    // nothing and reports nothing. Tests on the include list call onIncludeSourcesClicked()
    // afterwards to have the dialog take notice.
    static void setChecked(QStandardItemModel& model, const std::string& text, bool checked)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.item(row)->text().toStdString() == text) model.item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Level, include, exclude: the same order as Row::written in the test of the Ok button.
    Strings values()
    {
        return {viewer().filterValue(log_view::levelKey).toStdString(),
                viewer().filterValue(log_view::includeKey).toStdString(),
                viewer().filterValue(log_view::excludeKey).toStdString()};
    }
    std::unique_ptr<log_view::RobotLogConfigWidget> robotPage()
    {
        return std::make_unique<log_view::RobotLogConfigWidget>(plugin, nullptr);
    }
    // Takes the last update only, cuts off the journal's call name with its space, and compacts
    // the JSON so that layout does not matter in comparisons. Empty when no update was sent.
    std::string sentUpdate() const
    {
        const auto lines = robots->controller()->journalOf({"updateRobotConfig"});
        if (lines.empty()) return {};
        return pilotdeck::test::compactJson(lines.back().substr(std::string("updateRobotConfig ").size()).c_str());
    }
};

TEST_F(PeerLogFilterDialogTest, opens_with_the_viewer_values_and_three_tabs_without_a_robot_configuration)
{
    viewer().appendRecords({record("b.x", 1, ""), record("A", 1, "")});
    const auto form = dialog();
    EXPECT_EQ(form->tabs()->count(), 3);
    EXPECT_EQ(form->robotPage(), nullptr);
    EXPECT_EQ(texts(*form->levels(), true), (Strings{"DEBUG", "INFO", "WARN", "ERROR", "FATAL"}));
    // The include value is still empty here, which stands for every source: All is checked and so
    // is each source seen.
    EXPECT_TRUE(form->allBox()->isChecked());
    EXPECT_EQ(texts(*form->includes(), true), (Strings{"A", "b.x"}));
    EXPECT_EQ(form->excludes()->rowCount(), 0);
    EXPECT_EQ(form->windowTitle(), "Onlineslam Log");
}

TEST_F(PeerLogFilterDialogTest, an_include_value_not_yet_seen_is_listed_and_checked)
{
    viewer().appendRecords({record("b", 1, ""), record("C", 1, "")});
    viewer().setFilterValue(log_view::includeKey, "zz.top;b");
    // The empty part between the two semicolons must not become a row: "x;;y" lists just x and y.
    viewer().setFilterValue(log_view::excludeKey, "x;;y");
    const auto form = dialog();
    // Byte order puts "C" (67) before "b" (98), where an order blind to case would swap them.
    // "zz.top" comes from the filter value alone, as no record has that source.
    EXPECT_EQ(texts(*form->includes()), (Strings{"C", "b", "zz.top"}));
    EXPECT_EQ(texts(*form->includes(), true), (Strings{"b", "zz.top"}));
    EXPECT_FALSE(form->allBox()->isChecked());
    EXPECT_EQ(texts(*form->excludes()), (Strings{"x", "y"}));
}

// Each row starts from the same filter, acts on a fresh dialog and presses Ok. The empty string
// means opposite things by column: no level at all for levels, but every source for includes. No
// source therefore needs a value of its own, "null".
TEST_F(PeerLogFilterDialogTest, ok_writes_the_three_values)
{
    struct Row {
        const char* label;
        std::function<void(log_view::NrvnFilterForm&)> act;
        Strings written;
    };
    const Row rows[] = {
        {"unchanged", [](log_view::NrvnFilterForm&) {}, {"DEBUG;INFO;WARN;ERROR;FATAL", "", ""}},
        {"no level",
         [](log_view::NrvnFilterForm& f) {
             for (const char* level : {"DEBUG", "INFO", "WARN", "ERROR", "FATAL"}) setChecked(*f.levels(), level, false);
         },
         {"", "", ""}},
        {"All off, no source",
         [](log_view::NrvnFilterForm& f) {
             // setChecked() emits no clicked signal, so the slot a user's click would reach is
             // called by hand.
             f.allBox()->setChecked(false);
             f.onBtnAllClicked();
         },
         {"DEBUG;INFO;WARN;ERROR;FATAL", "null", ""}},
        {"All off, one source",
         [](log_view::NrvnFilterForm& f) {
             f.allBox()->setChecked(false);
             f.onBtnAllClicked();
             // Switching All off has unchecked both sources, so checking b gives "b" alone. Had a
             // stayed checked, both would be on and the value would be empty, as in the next row.
             setChecked(*f.includes(), "b", true);
             f.onIncludeSourcesClicked({});
         },
         {"DEBUG;INFO;WARN;ERROR;FATAL", "b", ""}},
        {"every source checked again",
         [](log_view::NrvnFilterForm& f) {
             f.allBox()->setChecked(false);
             f.onBtnAllClicked();
             // With a and b both back on, the written value is the empty string for all sources,
             // not "a;b".
             setChecked(*f.includes(), "a", true);
             setChecked(*f.includes(), "b", true);
             f.onIncludeSourcesClicked({});
         },
         {"DEBUG;INFO;WARN;ERROR;FATAL", "", ""}},
        {"exclusions with blanks, duplicates and the hint",
         [](log_view::NrvnFilterForm& f) {
             // Of the five entries two survive: "  a.b  " is trimmed to "a.b", the second "a.b" is
             // a duplicate, the blanks and the hint text count as nothing, and "c" is added,
             // giving "a.b;c".
             for (const char* typed : {"  a.b  ", "a.b", "   ", "exclude sources", "c"}) {
                 f.excludeEntry()->setText(typed);
                 f.onBtnAddExcludeClicked();
             }
         },
         {"DEBUG;INFO;WARN;ERROR;FATAL", "", "a.b;c"}},
    };
    viewer().appendRecords({record("a", 1, ""), record("b", 1, "")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The viewer is shared by all rows and Ok writes into it, so without this reset a row
        // would start from the values of the one before.
        viewer().setFilterValue(log_view::levelKey, "DEBUG;INFO;WARN;ERROR;FATAL");
        viewer().setFilterValue(log_view::includeKey, "");
        viewer().setFilterValue(log_view::excludeKey, "");
        const auto form = dialog();
        row.act(*form);
        form->findChild<QPushButton*>("Ok")->click();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(values(), row.written);
    }
}

TEST_F(PeerLogFilterDialogTest, an_exclusion_edited_to_blanks_goes_when_the_current_row_moves)
{
    viewer().setFilterValue(log_view::excludeKey, "a;b");
    const auto form = dialog();
    // Stands in for an edit in the list. The blank row is dropped when the current row moves on,
    // which the next line does by going to b.
    form->excludes()->item(0)->setText("   ");
    form->excludeList()->setCurrentIndex(form->excludes()->index(1, 0));
    EXPECT_EQ(texts(*form->excludes()), (Strings{"b"}));
}

TEST_F(PeerLogFilterDialogTest, the_viewer_re_applies_its_filter_after_the_dialog_even_when_cancelled)
{
    auto& form = viewer();
    form.appendRecords({record("a", 1, "")});
    // An empty level value lets no record through, so the row is hidden once the filter is
    // applied.
    form.setFilterValue(log_view::levelKey, "");
    // The answer has to be scripted before the button's slot runs, because the slot opens the
    // dialog.
    prompts->answerDialog(QDialog::Rejected);
    form.onBtnFilterClicked();
    EXPECT_TRUE(form.localTable()->isRowHidden(0));
    EXPECT_EQ(prompts->journal(), (Strings{"dialog Onlineslam Log"}));
}

// Level indexes run DEBUG 0, INFO 1, WARN 2, ERROR 3, FATAL 4. A topic whose level is missing or
// in upper case shows 0, while a configuration without publishers offers the default topic at
// INFO, 1. The sources row also shows that the number 3 among the names is skipped, and the byte
// order row that an entry without a topic is left out.
TEST_F(PeerLogFilterDialogTest, the_robot_page_shows_each_topic_as_read)
{
    struct Row {
        const char* label;
        const char* config;
        Strings topics;
        int level;  // of the level box after showing topic 0, from INFO
        const char* include;
    };
    const Row rows[] = {
        {"topic alone", R"({"log":{"diagnosis_publishers":[{"topic":"onlineslam/log_message"}]}})",
         {"onlineslam/log_message"}, 0, ""},
        {"upper-case level", R"({"log":{"diagnosis_publishers":[{"topic":"t","logLevel":"ERROR"}]}})", {"t"}, 0, ""},
        {"sources", R"({"log":{"diagnosis_publishers":[{"topic":"t","logLevel":"warn","includeLogSources":["a",3,"b"]}]}})",
         {"t"}, 2, "a\nb"},
        {"same topic twice keeps the later",
         R"({"log":{"diagnosis_publishers":[{"topic":"t","logLevel":"warn"},{"topic":"t","logLevel":"fatal"}]}})",
         {"t"}, 4, ""},
        {"byte order", R"({"log":{"diagnosis_publishers":[{"topic":"b"},{"topic":"B"},{"topic":"a"},{"x":1}]}})",
         {"B", "a", "b"}, 0, ""},
        {"no publishers", R"({"log":{}})", {"onlineslam/log_message"}, 1, ""},
        {"no log", R"({"other":1})", {"onlineslam/log_message"}, 1, ""},
    };
    initializeAndConnect();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        serveConfig(row.config);
        const auto page = robotPage();
        ASSERT_TRUE(page->loaded());
        const auto* topics = page->findChild<QComboBox*>("topic");
        Strings listed;
        for (int i = 0; i < topics->count(); ++i) listed.push_back(topics->itemText(i).toStdString());
        EXPECT_EQ(listed, row.topics);
        EXPECT_EQ(page->findChild<QComboBox*>("level")->currentIndex(), row.level);
        EXPECT_EQ(page->includeField()->toPlainText().toStdString(), row.include);
    }
    // Text that is no JSON, JSON that is no object, and empty text all fail to load, unlike an
    // object that merely lacks "log", which the rows above accept.
    for (const char* bad : {"not json", "[1]", ""}) {
        serveConfig(bad);
        EXPECT_FALSE(robotPage()->loaded()) << bad;
    }
}

TEST_F(PeerLogFilterDialogTest, an_update_sends_every_topic_in_byte_order_with_null_for_empty_lists)
{
    initializeAndConnect();
    // The topics are served in reverse byte order, so the update has to sort them. The level and
    // file settings beside the publishers must come back untouched, while "other", outside "log",
    // is not sent.
    serveConfig(R"({"log":{"level":"debug","file":{"size":5},"diagnosis_publishers":[
        {"topic":"z/log","logLevel":"info","excludeLogSources":["q"]},
        {"topic":"onlineslam/log_message","logLevel":"INFO"}]},"other":{"x":1}})");
    const auto page = robotPage();
    ASSERT_TRUE(page->loaded());
    // Topic 0 is "onlineslam/log_message": its upper-case level left the box at DEBUG.
    page->includeField()->setPlainText("a.b\n\nc");
    page->findChild<QPlainTextEdit*>("exclude")->setPlainText("");
    // The blank line between a.b and c yields no source, and the emptied exclude field is sent as
    // null. The topic z/log was never shown, yet goes out too, with null for the include list it
    // lacked.
    page->findChild<QPushButton*>("Update Config")->click();
    EXPECT_EQ(sentUpdate(), pilotdeck::test::compactJson(R"({"log":{"level":"debug","file":{"size":5},
        "diagnosis_publishers":[
        {"topic":"onlineslam/log_message","logLevel":"debug","includeLogSources":["a.b","c"],"excludeLogSources":null},
        {"topic":"z/log","logLevel":"info","includeLogSources":null,"excludeLogSources":["q"]}]}})"));
}

TEST_F(PeerLogFilterDialogTest, a_topic_deleted_on_the_robot_is_not_sent_back)
{
    initializeAndConnect();
    serveConfig(R"({"log":{"diagnosis_publishers":[{"topic":"a","logLevel":"info"},{"topic":"b","logLevel":"info"}]}})");
    const auto page = robotPage();
    // Replaces the served configuration while the page still holds a and b; pressing Get Config
    // must drop a and take b's new level, WARN at index 2.
    serveConfig(R"({"log":{"diagnosis_publishers":[{"topic":"b","logLevel":"warn"}]}})");
    page->findChild<QPushButton*>("Get Config")->click();
    EXPECT_EQ(page->findChild<QComboBox*>("topic")->count(), 1);
    EXPECT_EQ(page->findChild<QComboBox*>("level")->currentIndex(), 2);
    page->findChild<QPushButton*>("Update Config")->click();
    EXPECT_EQ(sentUpdate(), pilotdeck::test::compactJson(R"({"log":{"diagnosis_publishers":[
        {"topic":"b","logLevel":"warn","includeLogSources":null,"excludeLogSources":null}]}})"));
    // A refused update and a config that cannot be read again leave the map as it is.
    robots->controller()->answer("updateRobotConfig", Answer::Refused);
    EXPECT_FALSE(page->writeLogPublishers());
    // The failed read must leave the one topic b in the page rather than empty it.
    serveConfig("broken");
    page->findChild<QPushButton*>("Get Config")->click();
    EXPECT_EQ(page->publishers().size(), 1u);
}

TEST_F(PeerLogFilterDialogTest, add_to_include_appends_the_selected_sources_to_the_robot_page)
{
    viewer().appendRecords({record("a.b", 1, ""), record("c", 1, "")});
    serveConfig(R"({"log":{"diagnosis_publishers":[{"topic":"t","includeLogSources":["x"]}]}})");
    const auto form = dialog();
    ASSERT_EQ(form->tabs()->count(), 4);
    form->includeList()->selectionModel()->select(form->includes()->index(0, 0), QItemSelectionModel::Select);
    form->onAddToIncludeClicked(false);
    EXPECT_EQ(form->robotPage()->includeField()->toPlainText(), "x\na.b");
    // Select adds to the selection, so a.b and c are now both selected and the copy holds both,
    // each ended by CR LF.
    form->includeList()->selectionModel()->select(form->includes()->index(1, 0), QItemSelectionModel::Select);
    form->onCopyMenuClicked(false);
    EXPECT_EQ(QApplication::clipboard()->text(), "a.b\r\nc\r\n");
}

TEST_F(PeerLogFilterDialogTest, screenshot_of_the_include_page)
{
    viewer().appendRecords({record("vemo.context.ApplicationContext", 1, ""), record("onlineslam.mapping.LoopCloser", 1, ""),
                            record("onlineslam.localization.ParticleFilter", 1, ""), record("device.motor.LeftWheel", 1, ""),
                            record("device.lidar.FrontLidar", 1, ""), record("planner.global.AStar", 1, "")});
    // "onlineslam" is the source of no record, so it is listed as a checked row of its own beside
    // the six sources seen.
    viewer().setFilterValue(log_view::includeKey, "onlineslam;device.lidar.FrontLidar");
    serveConfig(R"({"log":{"diagnosis_publishers":[{"topic":"onlineslam/log_message","logLevel":"info"}]}})");
    const auto form = dialog();
    form->tabs()->setCurrentIndex(1);
    form->setStyleSheet("QWidget { background-color: rgb(30, 30, 30); color: rgb(220, 220, 220); }");
    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(*form, "peer_log_filter_dialog").empty());
}

TEST_F(PeerLogFilterDialogTest, screenshot_of_the_publishing_page)
{
    initializeAndConnect();
    serveConfig(R"({"log":{"diagnosis_publishers":[
        {"topic":"onlineslam/log_message","logLevel":"warn","includeLogSources":["onlineslam.mapping","device.lidar"],
         "excludeLogSources":["onlineslam.mapping.LoopCloser.debug"]},
        {"topic":"planner/log_message","logLevel":"info"}]}})");
    const auto form = dialog();
    ASSERT_EQ(form->tabs()->count(), 4);
    // Index 3 is the robot page, a tab that exists only because the configuration was read; hence
    // the check of the count first.
    form->tabs()->setCurrentIndex(3);
    form->setStyleSheet("QWidget { background-color: rgb(30, 30, 30); color: rgb(220, 220, 220); }");
    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(*form, "peer_log_publishing_editor").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
