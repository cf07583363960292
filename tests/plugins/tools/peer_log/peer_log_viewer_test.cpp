// The peer-log viewer: its tables, the tab rule, files, auto-save and named
// filters, against the real configuration service on a temporary SQLite file.
#include "peer_log_fixture.h"

#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/screenshot.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "tools/log_widgets/nrvn_tab_widget.h"
#include "tools/peer_log/peer_log_auto_save.h"
#include "host_api/widgets/text_contrast.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTextCodec>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Rows = std::vector<std::string>;
using Strings = std::vector<std::string>;

// Drives the viewer form through its slots and public calls and reads the results from its tables,
// the configuration service, the disk and the recorded message boxes. Rows arrive by
// appendRecords, by loading a file through a scripted chooser, or by polling the proxy and running
// a frame. A chooser answer must be queued before the click that uses it, and settings or a root
// that the form should start with must be in place before the first viewer() call, which later
// calls return to. Boxes come by two routes: modal ones land in prompts, queued ones in main.
class PeerLogViewerTest : public PeerLogFixture {
protected:
    // The messages run from "1" to the count, so the text of a table's first row tells how many
    // rows were dropped before it.
    static std::vector<Record> numbered(int count, const std::string& source = "s")
    {
        std::vector<Record> records;
        for (int i = 1; i <= count; ++i) records.push_back(record(source, 1, std::to_string(i)));
        return records;
    }
    std::string writeFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.file(name);
        pilotdeck::test::writeFileBytes(path, bytes);
        return path;
    }
    // Each call queues one answer and uses it up with one click, so a failed load leaves nothing
    // behind for the next chooser.
    void load(const std::string& path) {
        prompts->chooseFile({QString::fromStdString(path), {}});
        viewer().onBtnLoadLogClicked();
    }
    // Index 0 is the local table and loaded files start at 1. The tab must exist, as the cast's
    // result is dereferenced unchecked.
    QTableWidget& tableAt(int index) { return *qobject_cast<QTableWidget*>(viewer().tabWidget()->widget(index)); }
    // Filtering hides rows and does not remove them, so the result has one flag for each row in
    // the table, shown or not.
    std::vector<bool> hidden(const QTableWidget& table)
    {
        std::vector<bool> out;
        for (int row = 0; row < table.rowCount(); ++row) out.push_back(table.isRowHidden(row));
        return out;
    }
    Strings boxTexts() const
    {
        Strings texts;
        for (const auto& box : prompts->boxes()) texts.push_back((box.title + ": " + box.text).toStdString());
        return texts;
    }
    // The counterpart of boxTexts() for boxes queued on the main window, in the same "title: text"
    // form, so a test can tell which route an error took.
    Strings queuedBoxes() const
    {
        Strings texts;
        for (const auto& box : main->boxes()) texts.push_back(box.title + ": " + box.text);
        return texts;
    }
};

TEST_F(PeerLogViewerTest, the_local_table_keeps_the_newest_2048_rows_while_file_tabs_keep_all)
{
    auto& form = viewer();
    form.appendRecords(numbered(2000));
    // 2000 + 100 rows are 52 over the limit of 2048, so the first row left is "53" of the first
    // batch.
    form.appendRecords(numbered(100, "t"));
    QTableWidget& local = *form.localTable();
    ASSERT_EQ(local.rowCount(), 2048);
    EXPECT_EQ(local.item(0, 2)->text(), "53");
    EXPECT_EQ(local.item(2047, 2)->text(), "100");
    // One batch larger than the table keeps only its own newest rows.
    form.appendRecords(numbered(3000, "u"));
    // 3000 - 2048 = 952 rows of the batch itself are skipped, and nothing of the earlier batches
    // stays.
    EXPECT_EQ(local.rowCount(), 2048);
    EXPECT_EQ(local.item(0, 2)->text(), "953");
    // Adding a single record keeps the limit as well: one row in, one row out, and the top moves
    // from 953 to 954.
    form.addRecord(local, 2, "v", "one more");
    EXPECT_EQ(local.rowCount(), 2048);
    EXPECT_EQ(local.item(0, 2)->text(), "954");

    std::string bytes;
    // 2100 lines are more than the local table would hold, so a limit applied to file tabs by
    // mistake would show in the row count.
    for (int i = 0; i < 2100; ++i) bytes += "[f] [INFO] " + std::to_string(i) + "\r\n";
    load(writeFile("big.log", bytes));
    EXPECT_EQ(tableAt(1).rowCount(), 2100);
    EXPECT_EQ(form.tabWidget()->tabText(1), "big.log");
    EXPECT_EQ(form.tabWidget()->currentIndex(), 1);
}

TEST_F(PeerLogViewerTest, rows_that_replace_dropped_rows_show_only_their_own_text_colour_and_level)
{
    auto& form = viewer();
    // The table is filled exactly to its limit, so each record of the next batch pushes out one
    // old row.
    form.appendRecords(numbered(2048, "old"));
    QTableWidget& local = *form.localTable();
    // Edited cells of rows about to drop must not carry their edits into new rows.
    local.item(0, 0)->setText("edited");
    local.item(1, 2)->setForeground(QColor(0, 0, 255));
    local.item(2, 1)->setTextAlignment(Qt::AlignRight);
    // One case for each named level, and 9 for a level without a name, which shows as NULL in
    // white. ERROR and FATAL share their red.
    struct Case {
        int level;
        const char* name;
        QColor colour;
    };
    const std::vector<Case> cases = {{0, "DEBUG", QColor(192, 192, 192)}, {1, "INFO", QColor(0, 255, 0)},
                                     {2, "WARN", QColor(255, 255, 0)},    {3, "ERROR", QColor(255, 0, 0)},
                                     {4, "FATAL", QColor(255, 0, 0)},     {9, "NULL", QColor(255, 255, 255)}};
    std::vector<Record> batch;
    for (const Case& c : cases) batch.push_back(record("new." + std::to_string(c.level), c.level, c.name));
    form.appendRecords(batch);
    ASSERT_EQ(local.rowCount(), 2048);
    // Six new rows push out "1" to "6", among them the three edited ones.
    EXPECT_EQ(local.item(0, 2)->text(), "7");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The new rows are the last six: 2048 - 6 + i, that is rows 2042 to 2047.
        const int row = 2048 - static_cast<int>(cases.size()) + static_cast<int>(i);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(local.item(row, 0)->text(), QString("new.%1").arg(c.level));
        EXPECT_EQ(local.item(row, 1)->text(), c.name);
        EXPECT_EQ(local.item(row, 2)->text(), c.name);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(local.item(row, column)->foreground().color(), c.colour) << column;
        EXPECT_EQ(local.item(row, 1)->textAlignment(), static_cast<int>(Qt::AlignCenter));
        EXPECT_EQ(local.item(row, 1)->data(Qt::UserRole), QVariant(c.level));
        // The source and message cells hold no alignment and no level of their own. A cell reused
        // from a dropped row would give itself away here if its old alignment or data were left in
        // it.
        for (int column : {0, 2}) {
            EXPECT_FALSE(local.item(row, column)->data(Qt::TextAlignmentRole).isValid()) << column;
            EXPECT_FALSE(local.item(row, column)->data(Qt::UserRole).isValid()) << column;
        }
    }
    // A loaded file's message cells too, and their copies.
    load(writeFile("one.log", "[a] [WARN] ä [x] \r\n"));
    // clone() hands the new item to the caller, and no table owns it, hence the unique_ptr. The
    // copy has to give the same text and colour as the cell in the table.
    const std::unique_ptr<QTableWidgetItem> copy(tableAt(1).item(0, 2)->clone());
    for (const QTableWidgetItem* message : {tableAt(1).item(0, 2), copy.get()}) {
        EXPECT_EQ(message->text(), "ä [x] ");
        EXPECT_EQ(message->foreground().color(), QColor(255, 255, 0));
        EXPECT_FALSE(message->data(Qt::TextAlignmentRole).isValid());
    }
}

TEST_F(PeerLogViewerTest, known_sources_are_sorted_without_case_and_outlive_cleared_rows_and_closed_tabs)
{
    auto& form = viewer();
    // "Alpha" and "alpha" are two sources although they sort side by side, while the second "beta"
    // adds nothing.
    form.appendRecords({record("beta", 1, ""), record("Alpha", 1, ""), record("alpha", 1, ""), record("beta", 1, ""),
                        record("Gamma.x", 1, "")});
    load(writeFile("one.log", "[delta] [WARN] x\r\n"));
    // Both places the sources came from are emptied first: the local rows by the clear button and
    // the file's rows by closing its tab.
    form.onBtnClearLogClicked();
    form.onTabDblClicked(1);
    Strings sources;
    for (const QString& source : form.knownSources()) sources.push_back(source.toStdString());
    EXPECT_EQ(sources, (Strings{"Alpha", "alpha", "beta", "delta", "Gamma.x"}));
    EXPECT_EQ(form.localTable()->rowCount(), 0);
    EXPECT_TRUE(plugin->history().empty());
}

TEST_F(PeerLogViewerTest, only_file_tabs_close_on_a_double_click)
{
    auto& form = viewer();
    load(writeFile("one.log", "[a] [INFO] x\r\n"));
    ASSERT_EQ(form.tabWidget()->count(), 2);
    form.onTabDblClicked(0);
    EXPECT_EQ(form.tabWidget()->count(), 2);
    EXPECT_EQ(boxTexts(), (Strings{"Error: local log can not be closed"}));
    EXPECT_EQ(prompts->boxes().at(0).icon, QMessageBox::Critical);
    form.onTabDblClicked(1);
    EXPECT_EQ(form.tabWidget()->count(), 1);
    // An index past the last tab is ignored without a box, unlike the refusal for tab 0.
    form.onTabDblClicked(5);
    EXPECT_EQ(form.tabWidget()->count(), 1);
}

TEST_F(PeerLogViewerTest, a_re_applied_filter_hides_rows_of_every_tab)
{
    auto& form = viewer();
    // Under the default filter the third row is already hidden, since level 7 counts as NULL and
    // the default list does not name it.
    form.appendRecords({record("a.b", 1, ""), record("a.bc", 3, ""), record("x", 7, "")});
    load(writeFile("one.log", "[a.b.c] [DEBUG] x\r\n[q] [INFO] y\r\n"));
    EXPECT_EQ(hidden(*form.localTable()), (std::vector<bool>{false, false, true}));
    // The values are set first and then applied in one pass over all tables. a.bc fails twice, by
    // its ERROR level and because the prefix a.b has to end at a dot; a.b.c in the file tab
    // passes.
    form.setFilterValue(log_view::includeKey, "a.b");
    form.setFilterValue(log_view::levelKey, "DEBUG;INFO");
    form.reapplyFilter();
    EXPECT_EQ(hidden(*form.localTable()), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(hidden(tableAt(1)), (std::vector<bool>{false, true}));
    // New rows follow the filter too.
    form.appendRecords({record("q", 1, "")});
    EXPECT_EQ(hidden(*form.localTable()).back(), true);
    // The rows' minimum height follows the font again once the rows are hidden.
    QHeaderView& rows = *form.localTable()->verticalHeader();
    const int minimum = rows.minimumSectionSize();
    // The font is four times as large so that the minimum height must grow whatever the starting
    // font; a minimum fixed while rows were being hidden would stay where it was.
    QFont big = rows.font();
    big.setPointSize(big.pointSize() * 4);
    rows.setFont(big);
    EXPECT_GT(rows.minimumSectionSize(), minimum);
}

TEST_F(PeerLogViewerTest, save_writes_every_local_row_and_a_load_gives_the_same_rows_whatever_the_locale)
{
    // A bare container's locale codec is not UTF-8.
    QTextCodec* const previous = QTextCodec::codecForLocale();
    // The codec is process-wide, so it is put back at the end; otherwise later tests in the same
    // process would run under Latin-1.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    auto& form = viewer();
    form.appendRecords({record("a.b", 1, "started"), record("vemo.ä", 3, " grüße [✓] "), record("x", 9, "odd"),
                        record("", 2, "no source")});
    // An empty level list hides every row, and the save below still has to write all four.
    form.setFilterValue(log_view::levelKey, "");
    form.reapplyFilter();
    // A bare name under the chooser's filter gets its extension.
    const std::string saved = folder.file("saved.log");
    prompts->chooseFile({QString::fromStdString(folder.file("saved")), "Peer Log File (*.log)"});
    form.onBtnSaveLogClicked();
    EXPECT_EQ(prompts->filePrompts().at(0).directory, QDir::homePath());
    // The bytes are compared, not decoded text, so a save through the locale's codec would fail
    // here on ü and ✓.
    EXPECT_EQ(pilotdeck::test::readFileBytes(saved),
              "[a.b] [INFO] started\r\n[vemo.ä] [ERROR]  grüße [✓] \r\n[x] [NULL] odd\r\n[] [WARN] no source\r\n");
    form.setFilterValue(log_view::levelKey, "DEBUG;INFO;WARN;ERROR;FATAL");
    load(saved);
    // Four rows were written and three come back: the [NULL] line is not a form the loader
    // accepts. The spaces around the second message are kept.
    EXPECT_EQ(rowsOf(tableAt(1)), (Rows{"a.b|INFO|started", "vemo.ä|ERROR| grüße [✓] ", "|WARN|no source"}));
    EXPECT_EQ(prompts->journal(), (Strings{"save Save Log to File", "open Load Log from File"}));
    QTextCodec::setCodecForLocale(previous);
}

TEST_F(PeerLogViewerTest, file_errors_are_boxed_and_a_cancelled_chooser_does_nothing)
{
    const std::string shortFile = "/sys/devices/system/cpu/online";
    auto& form = viewer();
    // No answer is queued for these two clicks, which stands for a cancelled chooser; the list of
    // boxes further down has no entry for them.
    form.onBtnSaveLogClicked();
    form.onBtnLoadLogClicked();
    load(folder.file("missing.log"));
    // A /sys file says 4096 bytes and holds a few: the read comes up short.
    load(shortFile);
    prompts->chooseFile({QString::fromStdString(folder.file("no/such/dir/x.log")), {}});
    form.onBtnSaveLogClicked();
    EXPECT_EQ(boxTexts(), (Strings{"Error: failed to open file\nFile: " + folder.file("missing.log"),
                                   "Error: failed to read file\nFile: " + shortFile,
                                   "Error: failed to open file\nFile: " + folder.file("no/such/dir/x.log")}));
    // The box's text names the file, and the system's own reason goes into the details, here for a
    // folder that is missing.
    EXPECT_EQ(prompts->boxes().back().detailedText,
              QString::fromStdString(folder.file("no/such/dir/x.log")) + ": No such file or directory");
    EXPECT_EQ(form.tabWidget()->count(), 1);
    // The disk fills up under the save.
    form.appendRecords({record("a", 1, "a line longer than the disk has room for")});
    const std::string full = folder.file("full.log");
    prompts->chooseFile({QString::fromStdString(full), {}});
    // Counted beforehand because the three earlier boxes are still in the list, and the failing
    // save must add exactly one.
    const std::size_t boxes = prompts->boxes().size();
    {
        // The limit holds only inside this block. The record was appended before it, so auto-save
        // had already written its own line, and the 8 bytes are met by the manual save alone.
        const pilotdeck::test::FileSizeLimit limit(8);
        form.onBtnSaveLogClicked();
    }
    ASSERT_EQ(prompts->boxes().size(), boxes + 1);
    EXPECT_EQ(boxTexts().back(), "Error: failed to write file\nFile: " + full);
    EXPECT_EQ(prompts->boxes().back().detailedText.toStdString(), full + ": File too large");
    // A save that breaks off leaves no partial file that could later be taken for a whole log.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(full)));
}

TEST_F(PeerLogViewerTest, auto_save_writes_each_record_once_to_the_dated_file_and_restarts_after_a_disconnect)
{
    auto& form = viewer();
    ASSERT_TRUE(form.autoSaving());
    // The batch is written by the time appendRecords returns, as the file is read right after it.
    // The fixed clock gives the file its known name. The \r\n in the second message becomes two
    // spaces, so one record stays one line.
    form.appendRecords({record("a.b", 1, "started"), record("a", 3, "x\r\ny")});
    const std::string file = folder.file("log/PL.20260305/20260305_070809.000042.log");
    EXPECT_EQ(pilotdeck::test::readFileBytes(file), "[a.b] [INFO] started\r\n[a] [ERROR] x  y\r\n");
    // Losing the robot closes the file, which shows as an empty name; the rows in it stay on disk.
    robots->robotDisconnectedEvent().fire(robots->connectRobot());
    EXPECT_TRUE(form.autoSave().openFileName().isEmpty());
    // Switched off: stored, and nothing more is written.
    form.findChild<QCheckBox*>("Auto Save")->setChecked(false);
    // The switch is stored as text, so the setting reads back as the string "false".
    EXPECT_EQ(config->getValue("peerlog_autosave"), QString("false"));
    form.appendRecords({record("a", 1, "unsaved")});
    EXPECT_EQ(pilotdeck::test::readFileBytes(file), "[a.b] [INFO] started\r\n[a] [ERROR] x  y\r\n");
}

TEST_F(PeerLogViewerTest, an_unwritable_root_queues_one_box_until_a_switch_and_never_runs_a_modal_box)
{
    // A plain file where a folder is needed makes "plain/log" impossible to create, even for a
    // user whom permissions would not stop. The stream is a temporary, closed at the end of the
    // statement.
    std::ofstream(folder.file("plain")) << "a file";
    plugin->setAutoSaveRoot(folder.file("plain/log"));
    auto& form = viewer();
    // Records can come with every frame, so three failures in a row must give one box and not
    // three.
    for (int i = 0; i < 3; ++i) form.appendRecords({record("a", 1, "x")});
    EXPECT_EQ(queuedBoxes(), (Strings{"Error: can not create log path\nFolder: " + folder.file("plain/log")}));
    EXPECT_TRUE(prompts->boxes().empty());
    EXPECT_EQ(main->boxes().at(0).yesText, "OK");
    EXPECT_FALSE(main->boxes().at(0).showNo);
    // Switching off and on again allows a new report, so the next failure queues the second box.
    form.findChild<QCheckBox*>("Auto Save")->setChecked(false);
    form.findChild<QCheckBox*>("Auto Save")->setChecked(true);
    form.appendRecords({record("a", 1, "x")});
    EXPECT_EQ(queuedBoxes().size(), 2u);
}

TEST_F(PeerLogViewerTest, a_failed_auto_save_write_names_its_file_and_the_next_record_starts_a_new_one)
{
    auto& form = viewer();
    // The day's file is the full device: it opens, and every write fails.
    const std::string file = folder.file("log/PL.20260305/20260305_070809.000042.log");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.file("log/PL.20260305"))));
    // The link has to be there before the file is opened. Opening it works, and the error shows
    // only on writing, which is the path wanted here and not the open failure of the next test.
    ASSERT_EQ(::symlink("/dev/full", file.c_str()), 0);
    ASSERT_TRUE(form.openAutoSaveFile());
    EXPECT_EQ(form.autoSave().openFileName().toStdString(), file);
    form.writeLogLines({record("a", 1, "lost")});
    // A second failure on the same file adds no further box.
    form.writeLogLines({record("a", 1, "lost too")});
    EXPECT_EQ(queuedBoxes(), (Strings{"Error: failed to write file\nFile: " + file}));
    EXPECT_TRUE(prompts->boxes().empty());
    EXPECT_THAT(log.texts(), testing::Contains(testing::HasSubstr("auto-save: failed to write file")));
    // Once the link is gone the next record goes to a new file of that name.
    ASSERT_EQ(::unlink(file.c_str()), 0);
    form.writeLogLines({record("a", 1, "kept")});
    // The records that failed are not kept for another try: the new file starts with "kept".
    EXPECT_EQ(pilotdeck::test::readFileBytes(file), "[a] [INFO] kept\r\n");
    // Switched off, a record opens no file.
    form.findChild<QCheckBox*>("Auto Save")->setChecked(false);
    // The file is removed first so that its absence afterwards proves that no write recreated it.
    ASSERT_EQ(::unlink(file.c_str()), 0);
    form.writeLogLines({record("a", 1, "unsaved")});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

TEST_F(PeerLogViewerTest, an_auto_save_file_that_cannot_be_opened_is_named_once)
{
    auto& form = viewer();
    const std::string file = folder.file("log/PL.20260305/20260305_070809.000042.log");
    // A folder takes the place of the file itself, so the path above it is fine and only the open
    // fails.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(file)));
    EXPECT_FALSE(form.openAutoSaveFile());
    // The append tries to open the file again and fails again, yet the one box from the explicit
    // call has to be enough.
    form.appendRecords({record("a", 1, "x")});
    EXPECT_EQ(queuedBoxes(), (Strings{"Error: failed to open file\nFile: " + file}));
    EXPECT_TRUE(form.autoSave().openFileName().isEmpty());
}

TEST_F(PeerLogViewerTest, without_the_configuration_service_a_switch_says_so_and_changes_nothing)
{
    auto& form = viewer();
    ASSERT_TRUE(form.autoSaving());
    // The service goes only after the form is built. The fixture still holds its own pointer, so
    // the last check can ask it and find that nothing was stored.
    context->removeService(config);
    form.findChild<QCheckBox*>("Auto Save")->setChecked(false);
    EXPECT_EQ(boxTexts(), (Strings{"Error: can not find config service"}));
    // What could not be stored does not take effect either: auto-save goes on although the box was
    // unticked.
    EXPECT_TRUE(form.autoSaving());
    EXPECT_EQ(config->getValue("peerlog_autosave"), boost::none);
}

TEST_F(PeerLogViewerTest, the_auto_save_setting_is_read_at_construction)
{
    // Stored before the first viewer() call, because that call builds the form and reads the
    // setting.
    ASSERT_TRUE(config->setValue("peerlog_autosave", false));
    EXPECT_FALSE(viewer().autoSaving());
    EXPECT_FALSE(viewer().findChild<QCheckBox*>("Auto Save")->isChecked());
}

// Named filters: each step is a name typed in the box and a button.
TEST_F(PeerLogViewerTest, named_filters_are_stored_loaded_and_deleted_by_name)
{
    auto& form = viewer();
    QComboBox& box = *form.filterNameBox();
    // Takes the slot as a member pointer, so saving, loading and deleting all run the same way:
    // the name is typed first, then the button reads it from the box.
    const auto press = [&](const char* name, void (log_view::NrvnPeerLogForm::*button)()) {
        box.setEditText(name);
        (form.*button)();
    };
    const auto items = [&] {
        Strings out;
        for (int i = 0; i < box.count(); ++i) out.push_back(box.itemText(i).toStdString());
        return out;
    };
    // "<absent>" tells a key that does not exist from one stored empty; the include list of
    // "night" is the second kind.
    const auto stored = [&](const char* key) { return config->getValue(key).value_or("<absent>").toStdString(); };
    using Form = log_view::NrvnPeerLogForm;

    form.setFilterValue(log_view::levelKey, "WARN");
    // A filter is stored as one key per value with the name at the end, and the name itself goes
    // into the list under peerlog_filter.
    press("night", &Form::onBtnSaveFilterClicked);
    EXPECT_EQ(stored("peerlog_filter"), "night");
    EXPECT_EQ(stored("peerlog_level_night"), "WARN");
    EXPECT_EQ(stored("peerlog_include_source_night"), "");
    form.setFilterValue(log_view::includeKey, "a.b");
    // Names differ by case, so this is a second filter. It takes the values now in the form, WARN
    // and a.b. The stored list puts the new name first, while the box adds it at the end.
    press("Night", &Form::onBtnSaveFilterClicked);
    EXPECT_EQ(stored("peerlog_filter"), "Night;night");
    EXPECT_EQ(items(), (Strings{"default", "night", "Night"}));
    form.setFilterValue(log_view::levelKey, "ERROR");
    press("night", &Form::onBtnSaveFilterClicked);  // overwrites, list and box unchanged
    EXPECT_EQ(stored("peerlog_filter"), "Night;night");
    EXPECT_EQ(stored("peerlog_level_night"), "ERROR");
    EXPECT_EQ(items().size(), 3u);

    // A WARN record from a.b shows under the defaults and under "Night", but not under "night",
    // whose level is now ERROR. Its hidden flag therefore tells which filter is in force.
    form.appendRecords({record("a.b", 2, "")});
    press("default", &Form::onBtnLoadFilterClicked);
    EXPECT_EQ(form.filterValues(), log_view::defaultFilterValues());
    EXPECT_EQ(box.currentText(), "default");
    EXPECT_FALSE(form.localTable()->isRowHidden(0));
    press("Night", &Form::onBtnLoadFilterClicked);
    EXPECT_EQ(form.filterValue(log_view::levelKey), "WARN");
    EXPECT_EQ(form.filterValue(log_view::includeKey), "a.b");
    press("night", &Form::onBtnLoadFilterClicked);
    EXPECT_TRUE(form.localTable()->isRowHidden(0));  // re-applied at once

    // Deleting removes the name from the list and the box along with its level key, and puts the
    // form back on the default filter.
    press("night", &Form::onBtnDeleteFilterClicked);
    EXPECT_EQ(stored("peerlog_filter"), "Night");
    EXPECT_EQ(stored("peerlog_level_night"), "<absent>");
    EXPECT_EQ(items(), (Strings{"default", "Night"}));
    EXPECT_EQ(box.currentText(), "default");
    EXPECT_FALSE(form.localTable()->isRowHidden(0));  // back to the defaults at once
    // Deleting an unknown name changes nothing and opens no box: the list of boxes below has no
    // entry for it.
    press("ghost", &Form::onBtnDeleteFilterClicked);
    EXPECT_EQ(stored("peerlog_filter"), "Night");

    // A semicolon separates names in the stored list, so a name holding one would read back as
    // two. "default" is built in: it can be loaded, as above, but not saved over or deleted.
    for (const char* bad : {"", "default", "a;b"}) press(bad, &Form::onBtnSaveFilterClicked);
    press("a;b", &Form::onBtnLoadFilterClicked);
    press("ghost", &Form::onBtnLoadFilterClicked);
    press("default", &Form::onBtnDeleteFilterClicked);
    EXPECT_EQ(boxTexts(), (Strings{"Error: filter name invalid\nFilter name: \"\"",
                                   "Error: filter name invalid\nFilter name: \"default\"",
                                   "Error: filter name invalid\nFilter name: \"a;b\"",
                                   "Error: filter name invalid\nFilter name: \"a;b\"",
                                   "Error: failed to find specified filter\nFilter name: \"ghost\"",
                                   "Error: filter name invalid\nFilter name: \"default\""}));
    // As a 中文 operator reads it.
    const ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                     "/pilotdeck.plugin.peer_log");
    ASSERT_TRUE(chinese.loaded());
    press("ghost", &Form::onBtnLoadFilterClicked);
    EXPECT_EQ(boxTexts().back(), "错误: 找不到指定的过滤器\n过滤器名称：“ghost”");
    EXPECT_FALSE(saveBoxPicture(prompts->boxes().back(), "peer_log_zh_filter_not_found_box").empty());
}

TEST_F(PeerLogViewerTest, stored_lists_keep_their_empty_parts_which_add_no_box_items)
{
    // Two names with an empty part between them give three items: "default", "a" and "b".
    ASSERT_TRUE(config->setValue("peerlog_filter", QString("a;;b")));
    auto& form = viewer();
    QComboBox& box = *form.filterNameBox();
    EXPECT_EQ(box.count(), 3);
    box.setEditText("c");
    form.onBtnSaveFilterClicked();
    // The list is changed as text around its other parts: the new name goes in front and the empty
    // part stays where it was, also after the delete below.
    EXPECT_EQ(config->getValue("peerlog_filter"), QString("c;a;;b"));
    box.setEditText("a");
    form.onBtnDeleteFilterClicked();
    EXPECT_EQ(config->getValue("peerlog_filter"), QString("c;;b"));
}

TEST_F(PeerLogViewerTest, screenshot_of_forty_coloured_rows_and_a_loaded_file)
{
    auto& form = viewer();
    const char* sources[] = {"vemo.context.ApplicationContext", "onlineslam.mapping.LoopCloser",
                             "onlineslam.localization.ParticleFilter", "device.motor.LeftWheel",
                             "device.lidar.FrontLidar", "planner.global.AStar"};
    const char* messages[] = {"service started in 12 ms", "loop closure accepted, score 0.93",
                              "relocalised with 412 particles", "odometry drift 0.02 m over 10 m",
                              "scan dropped: checksum mismatch", "path blocked, replanning around obstacle",
                              "battery at 64 %, charging not needed", "fatal: lidar link lost for 2 s"};
    std::vector<Record> records;
    // The level formula spreads all five levels over the rows. Row 36 gets (252 + 7) % 5 = 4,
    // FATAL; its neighbours 35 and 37 get 2 and 1, WARN and INFO. Changing the formula moves the
    // red row that is selected below.
    for (int i = 0; i < 40; ++i)
        records.push_back(record(sources[i % 6], (i * 7 + i / 5) % 5, messages[i % 8]));
    records.push_back(record("vemo.unknown", 9, "level out of range"));
    form.appendRecords(records);
    load(writeFile("PL.20260305_070809.log", "[device.lidar.FrontLidar] [WARN] scan dropped\r\n"));
    // Loading switched to the file's tab, so the local table has to be brought to the front again
    // for the picture.
    form.tabWidget()->setCurrentIndex(0);
    // The program's dark theme, which the level colours are made for.
    const ProgramStyleSheet look;
    DockedForm docked(form);
    docked.dock().resize(1100, 720);
    form.localTable()->setColumnWidth(0, 320);
    docked.dock().show();
    // Layout and painting wait for the event loop; without this the scrolling and the cell
    // positions below would work from sizes not yet settled.
    QCoreApplication::processEvents();
    // Row 36 is a FATAL one, in red; its selected text still reads, as do the rows around it.
    QTableWidget& table = *form.localTable();
    table.selectRow(36);
    table.scrollToItem(table.item(36, 0));
    EXPECT_FALSE(saveScreenshot(docked.dock(), "peer_log_viewer").empty());
    for (int row : {35, 36, 37}) {
        // visualItemRect() answers in the viewport's coordinates, but the contrast is sampled on
        // the whole table, so the rectangle is moved by the viewport's place in it, past the
        // headers.
        const QRect cell = table.visualItemRect(table.item(row, 2)).translated(table.viewport()->pos());
        const TextContrast contrast = sampledTextContrast(table, cell);
        EXPECT_GE(contrast.ratio, readableContrast) << table.item(row, 2)->text().toStdString() << ": " << contrast.text;
    }
}

TEST_F(PeerLogViewerTest, under_chinese_a_load_failure_names_the_file_and_what_is_wrong_with_it)
{
    // Installed before the viewer is built, so that the form's own labels are in Chinese in the
    // picture as well as the box.
    const ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                     "/pilotdeck.plugin.peer_log");
    ASSERT_TRUE(chinese.loaded());
    auto& form = viewer();
    form.appendRecords(numbered(12, "onlineslam.mapping"));
    const std::string chosen = folder.file("PL.20260305");
    // A folder with the name of a log gives an error that depends neither on permissions nor on
    // the file's content.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(chosen)));
    load(chosen);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    // A copy, so the prompt stays valid whatever is recorded afterwards. The size was asserted
    // first, since back() needs at least one entry.
    const MessageBoxPrompt box = prompts->boxes().back();
    EXPECT_EQ(box.title.toStdString(), "错误");
    EXPECT_EQ(box.text.toStdString(), "不是普通文件\n文件：" + chosen);
    EXPECT_EQ(form.tabWidget()->count(), 1);
    DockedForm docked(form);
    // The rectangle is the strip at the bottom of the 1024 x 768 window: 408 + 360 = 768, over its
    // full width.
    EXPECT_FALSE(saveBoxOverWindow(box, &docked.dock(), QRect(0, 408, 1024, 360), QSize(1024, 768),
                                   "peer_log_load_failure_zh_1024")
                     .empty());
}

TEST_F(PeerLogViewerTest, screenshot_of_a_chinese_viewer_behind_a_flooding_robot)
{
    const ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                     "/pilotdeck.plugin.peer_log");
    ASSERT_TRUE(chinese.loaded());
    auto& form = viewer();
    // Each poll takes 50 lines, so three leave 250 of the 400 unread. Every read came back full,
    // which is what brings up the note.
    queueFlood(400);
    for (int read = 0; read < 3; ++read) {
        ASSERT_TRUE(poll(proxy()));
        frame();
    }
    ASSERT_FALSE(form.behindRobotNote()->isHidden());
    EXPECT_EQ(form.behindRobotNote()->text().toStdString(),
              "机器人上还有更多日志行，本视图尚未读取：视图落后于机器人，会在继续读取时赶上。");
    const ProgramStyleSheet look;
    DockedForm docked(form);
    docked.dock().resize(1024, 768);
    form.localTable()->setColumnWidth(0, 200);
    docked.dock().show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(docked.dock(), "peer_log_zh_behind_robot").empty());
    const QLabel& note = *form.behindRobotNote();
    // geometry() is relative to the note's parent and is used here on the form unchanged, which
    // fits as long as the note sits directly in the form. It is valid only after the dock was
    // shown and its events handled.
    const TextContrast contrast = sampledTextContrast(form, note.geometry());
    EXPECT_GE(contrast.ratio, readableContrast) << contrast.text;
}

TEST_F(PeerLogViewerTest, screenshot_of_a_chinese_viewer_whose_flooding_robot_disconnected)
{
    const ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                     "/pilotdeck.plugin.peer_log");
    ASSERT_TRUE(chinese.loaded());
    auto& form = viewer();
    queueFlood(400);
    for (int read = 0; read < 3; ++read) {
        ASSERT_TRUE(poll(proxy()));
        frame();
    }
    ASSERT_FALSE(form.behindRobotNote()->isHidden());
    robots->robotDisconnectedEvent().fire(robots->connectRobot());
    // No frame is run between the event and this check, so the note has to be hidden by the
    // disconnect itself.
    EXPECT_TRUE(form.behindRobotNote()->isHidden()) << "no robot is left to read";
    // Three reads of 50 lines each. The disconnect ends the reading but leaves the local table as
    // it was.
    EXPECT_EQ(form.localTable()->rowCount(), 150) << "the rows read stay";
    const ProgramStyleSheet look;
    DockedForm docked(form);
    docked.dock().resize(1024, 768);
    form.localTable()->setColumnWidth(0, 200);
    docked.dock().show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(docked.dock(), "peer_log_zh_after_disconnect").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
