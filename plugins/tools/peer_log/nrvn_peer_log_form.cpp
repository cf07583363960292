/*
 * Shows log records in tables, one fixed tab for the live log and one more for each loaded file.
 * Live batches enter through appendRecords, which trims the Local table to the history capacity,
 * adds the rows and passes the whole batch to the auto-save file; loaded files share appendRows
 * but are not trimmed. filter_ is the one filter state: the filter dialog and the named filters
 * change it, and both appendRows and reapplyFilter test rows against it. Rows that fail are
 * hidden, not removed, so a later filter can show them again. Scrolling to the end is only
 * requested through scrollPending_ and done when the scroll bar's range changes.
 */
#include "tools/peer_log/nrvn_peer_log_form.h"

#include "host_api/services/i_config_manager.h"
#include "tools/log_widgets/log_file_bytes.h"
#include "tools/log_widgets/log_table_look.h"
#include "tools/log_widgets/log_form_parts.h"
#include "tools/log_widgets/nrvn_tab_widget.h"
#include "tools/peer_log/nrvn_filter_form.h"
#include "tools/peer_log/peer_log_auto_save.h"
#include "tools/peer_log/peer_log_file_io.h"
#include "tools/peer_log/peer_log_file_item.h"
#include "tools/peer_log/peer_log_item.h"
#include "tools/peer_log/peer_log_levels.h"
#include "tools/peer_log/peer_log_named_filters.h"
#include "tools/peer_log/peer_log_plugin.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

const char* const peerLogFileFilter = "Peer Log File (*.log)";

// The order of knownSources_. Insertion by binary search works only while each insertion uses this
// same comparison.
bool lessWithoutCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// The rows' header works its minimum height out from the font for every row it
// shows again. For one pass of many hides it holds that figure, then follows
// the font again. Holding it raises every shorter row, and log rows are never
// shorter than the default, so it holds only when the default is no shorter.
class RowMinimumHeld {
public:
    explicit RowMinimumHeld(QTableWidget& table) : header_(*table.verticalHeader())
    {
        const int minimum = header_.minimumSectionSize();
        // With a default height of 24 and a minimum of 20 the figure is held. With 20 and 24 it is
        // not, since fixing the minimum at 24 would raise the rows.
        held_ = header_.defaultSectionSize() >= minimum;
        if (held_) header_.setMinimumSectionSize(minimum);
    }
    ~RowMinimumHeld()
    {
        // -1 hands the minimum back to the style and font. The table must still exist here, as
        // only a reference to its header is kept.
        if (held_) header_.setMinimumSectionSize(-1);
    }
    RowMinimumHeld(const RowMinimumHeld&) = delete;
    RowMinimumHeld& operator=(const RowMinimumHeld&) = delete;

private:
    QHeaderView& header_;
    bool held_ = false;
};

} // namespace

// The order matters in places: the stored auto-save choice and the filter names are read before
// the signals are connected, and the named filters need the combo box to exist because they work
// on it by reference.
NrvnPeerLogForm::NrvnPeerLogForm(boost::shared_ptr<PeerLogPlugin> plugin, QWidget* parent)
    : QWidget(parent), plugin_(std::move(plugin))
{
    const auto main = plugin_->getPilotDeckMain();
    // The callback may use this because the form owns the auto-save object. The main window is
    // held weakly, so the form does not keep it alive; when it is gone the failure is still
    // logged, just not shown.
    autoSaveFile_ = std::make_unique<PeerLogAutoSave>(
        plugin_->autoSaveRoot(), plugin_->autoSaveClock(),
        [this, weakMain = boost::weak_ptr<IPilotDeckMain>(main)](const QString& text, const QString& reason) {
            plugin_->log().warn("auto-save: %s: %s", text.toStdString().c_str(), reason.toStdString().c_str());
            // The flush runs inside the frame callback: a box of its own would
            // spin a nested loop that fires the frame list again.
            const auto shown = weakMain.lock();
            if (!shown) return;
            MessageBoxRequest request;
            request.title = NrvnPeerLogForm::tr("Error").toStdString();
            request.text = text.toStdString();
            request.yesText = NrvnPeerLogForm::tr("OK").toStdString();
            request.showNo = false;
            shown->popUpMessageBox(request);
        });

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    QPushButton* filter = namedButton<NrvnPeerLogForm>("Filter setting", row);
    filterName_ = new QComboBox;
    filterName_->setObjectName("filterName");
    filterName_->setEditable(true);
    filterName_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    filterName_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    filterName_->setMinimumContentsLength(20);
    row->addWidget(filterName_);
    QPushButton* loadFilter = namedButton<NrvnPeerLogForm>("Load", row);
    QPushButton* saveFilter = namedButton<NrvnPeerLogForm>("Save", row);
    QPushButton* deleteFilter = namedButton<NrvnPeerLogForm>("Delete", row);
    row->addStretch();
    QPushButton* clear = namedButton<NrvnPeerLogForm>("Clear Local Log", row);
    QPushButton* loadLog = namedButton<NrvnPeerLogForm>("Load Log", row);
    QPushButton* saveLog = namedButton<NrvnPeerLogForm>("Save Log", row);
    autoSaveBox_ = new QCheckBox(tr("Auto Save"));
    autoSaveBox_->setObjectName("Auto Save");
    row->addWidget(autoSaveBox_);
    layout->addLayout(row);
    behindNote_ = new QLabel(tr("The robot holds more log lines than this view has read: the view is behind the "
                                "robot and catches up as it reads on."));
    behindNote_->setObjectName("behindRobot");
    behindNote_->setWordWrap(true);
    // Amber reads on the dark theme and on a light one.
    behindNote_->setStyleSheet("QLabel { color: #E8B04A; font-weight: bold; }");
    behindNote_->hide();
    layout->addWidget(behindNote_);

    tabs_ = new NrvnTabWidget;
    tabs_->setStyleSheet(logTabStyleSheet);
    tabs_->setTabPosition(QTabWidget::South);
    localTable_ = newLogTable();
    localTable_->setObjectName("Local");
    localTable_->setAccessibleName(tr("Peer Log"));
    tabs_->addTab(localTable_, tr("Local"));
    layout->addWidget(tabs_);

    // Before stateChanged is connected: otherwise checking the box here would run
    // onChkAutoSaveStateChanged and write the setting just read.
    readAutoSaveSetting();
    PeerLogNamedFilters::Viewer viewer;
    // The config service is looked up at each use and not kept.
    viewer.config = [this] { return plugin_->getConfigManager(); };
    viewer.reapply = [this] { reapplyFilter(); };
    viewer.error = [this](const char* text, const QString& name) {
        showCriticalMessage(this, tr("Error"), tr("%1\nFilter name: \"%2\"").arg(tr(text), name));
    };
    namedFilters_ = std::make_unique<PeerLogNamedFilters>(*filterName_, filter_, std::move(viewer));
    namedFilters_->fillNames();

    connect(&plugin_->signalAgent(), &PeerLogPluginSignalAgent::signalNeedCloseAutoSaveFile, this,
            &NrvnPeerLogForm::onNeedCloseAutoSaveFile);
    connect(filter, &QPushButton::clicked, this, &NrvnPeerLogForm::onBtnFilterClicked);
    connect(loadFilter, &QPushButton::clicked, this, &NrvnPeerLogForm::onBtnLoadFilterClicked);
    connect(saveFilter, &QPushButton::clicked, this, &NrvnPeerLogForm::onBtnSaveFilterClicked);
    connect(deleteFilter, &QPushButton::clicked, this, &NrvnPeerLogForm::onBtnDeleteFilterClicked);
    connect(clear, &QPushButton::clicked, this, &NrvnPeerLogForm::onBtnClearLogClicked);
    connect(loadLog, &QPushButton::clicked, this, &NrvnPeerLogForm::onBtnLoadLogClicked);
    connect(saveLog, &QPushButton::clicked, this, &NrvnPeerLogForm::onBtnSaveLogClicked);
    connect(autoSaveBox_, &QCheckBox::stateChanged, this, &NrvnPeerLogForm::onChkAutoSaveStateChanged);
    connect(this, &NrvnPeerLogForm::signalRequestScrollLogsTableToBottom, this,
            &NrvnPeerLogForm::onRequestScrollLogsTableToBottom);
    connect(localTable_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &NrvnPeerLogForm::onLogsTableVerticalScrollBarRangeChanged);
    connect(tabs_, &NrvnTabWidget::tabDblClicked, this, &NrvnPeerLogForm::onTabDblClicked);
}

// Defined here, where the auto-save and named-filter types held by unique_ptr are complete.
NrvnPeerLogForm::~NrvnPeerLogForm() = default;

void NrvnPeerLogForm::showBehindRobot(bool behind)
{
    behindNote_->setVisible(behind);
}

// The table has no parent until the caller adds it as a tab. Its columns are source 0, level 1 and
// message 2; appendRows and reapplyFilter rely on these positions.
QTableWidget* NrvnPeerLogForm::newLogTable()
{
    auto* table = new QTableWidget;
    applyLogTableLook(*table, {tr("Source"), tr("Level"), tr("Message")});
    return table;
}

void NrvnPeerLogForm::readAutoSaveSetting()
{
    const auto config = plugin_->getConfigManager();
    if (!config) return;
    // A missing value counts as on; a stored text other than exactly "true" counts as off.
    const QString text = config->getValue(QStringLiteral("peerlog_autosave")).value_or(QStringLiteral("true"));
    autoSave_ = text == QLatin1String("true");
    autoSaveBox_->setChecked(autoSave_.load());
}

// With a capacity of 1000, 990 rows present and 30 new records, the 20 oldest rows go and all 30
// are added. With 1500 new records all 990 rows go and only the last 1000 records become rows.
// With 10 rows and 30 records the overflow is negative and nothing is removed.
void NrvnPeerLogForm::appendRecords(const std::vector<Record>& records)
{
    if (records.empty()) return;
    const int capacity = static_cast<int>(PeerLogPlugin::historyCapacity);
    const int count = static_cast<int>(records.size());
    // Only the newest rows can stay: the overflow goes in one removal, not
    // one row-0 removal per record.
    const int shown = std::min(count, capacity);
    const int overflow = std::min(localTable_->rowCount(), localTable_->rowCount() + shown - capacity);
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(shown));
    for (int i = 0; i < count; ++i) {
        const Record& record = records[static_cast<std::size_t>(i)];
        // Looked up even for records that get no row, so that their sources still become known to
        // the filter dialog.
        const QString& source = sourceText(record.logSource.data(), record.logSource.size());
        if (i >= count - shown) rows.push_back({record.logLevel, source, QString::fromStdString(record.logMessage)});
    }
    Spare spare;
    if (overflow > 0) {
        // The cells are taken out before their rows are removed, so appendRows can refill them
        // instead of allocating new ones for each batch.
        spare = takeCells(*localTable_, overflow);
        localTable_->model()->removeRows(0, overflow);
    }
    appendRows(*localTable_, std::move(rows), std::move(spare));
    // The file gets the whole batch, including records that were too many for the table.
    writeLogLines(records);
    scrollPending_ = true;
}

// The flag is tested first, so no file is opened while auto-save is off. A file that cannot be
// opened costs only the file copy of the batch; the table already has it.
void NrvnPeerLogForm::writeLogLines(const std::vector<Record>& records)
{
    if (!autoSave_.load() || !openAutoSaveFile()) return;
    autoSaveFile_->write(records);
}

bool NrvnPeerLogForm::openAutoSaveFile()
{
    return autoSaveFile_->open();
}

// Adds a single row. Only the Local table is bounded: when full it loses its oldest row first and
// so stays at the capacity. Unlike appendRecords this neither writes to the auto-save file nor
// asks for a scroll.
void NrvnPeerLogForm::addRecord(QTableWidget& table, int level, const QString& source, const QString& message)
{
    noteSource(source);
    if (&table == localTable_ && table.rowCount() >= static_cast<int>(PeerLogPlugin::historyCapacity))
        table.removeRow(0);
    appendRows(table, {{level, source, message}});
}

// Moves the cells of the first rows out of the table, which gives up ownership, and sorts them by
// kind, since a cell can only be reused as the kind it was made as. Cells of other kinds are
// deleted. The caller must remove the emptied rows straight afterwards, because the view is not
// told of the change.
NrvnPeerLogForm::Spare NrvnPeerLogForm::takeCells(QTableWidget& table, int rows)
{
    Spare cells;
    // An upper bound for either kind, so neither vector grows inside the loop.
    const auto most = static_cast<std::size_t>(rows * table.columnCount());
    cells.text.reserve(most);
    cells.level.reserve(most);
    // The rows go right after, so the view needs no notice per cell.
    const QSignalBlocker quiet(table.model());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            QTableWidgetItem* item = table.takeItem(row, column);
            if (item == nullptr) continue;
            if (item->type() == PeerLogItem::TextType)
                cells.text.emplace_back(static_cast<PeerLogItem*>(item));
            else if (item->type() == PeerLogItem::LevelType)
                cells.level.emplace_back(static_cast<PeerLogItem*>(item));
            else
                delete item;
        }
    }
    return cells;
}

// Appends the rows in one step and hides those the current filter rejects. Spare cells are used up
// first and new ones made after that; any left over are freed on return. A row with a negative
// messageAt carries its text itself, while otherwise the message is the part of file given by
// messageAt and messageSize.
void NrvnPeerLogForm::appendRows(QTableWidget& table, std::vector<Row> rows, Spare spare, const QByteArray& file)
{
    if (rows.empty()) return;
    // Returns a cell the table will own: the last spare one with its level and text replaced, or a
    // new one when none is left.
    const auto cell = [](std::vector<std::unique_ptr<PeerLogItem>>& spare, int type, int level, QString&& text) {
        if (spare.empty()) return new PeerLogItem(type, level, std::move(text));
        PeerLogItem* item = spare.back().release();
        spare.pop_back();
        item->reuse(level, std::move(text));
        return item;
    };
    const PeerLogFilter test(filter_);
    std::vector<int> hidden;
    const int first = table.rowCount();
    // With 5 rows present and 3 to add, first is 5, last is 7 and the row count becomes 8.
    const int last = first + static_cast<int>(rows.size()) - 1;
    table.setUpdatesEnabled(false);
    // Stays outside the signal block below, as the view has to hear of the inserted rows.
    table.setRowCount(last + 1);
    {
        // One change notice for all new cells below, not one per cell. Log
        // tables never sort, so setItem sends nothing else.
        const QSignalBlocker quiet(table.model());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Row& row = rows[i];
            const int at = first + static_cast<int>(i);
            // Must come before the source cell is made, which moves the text out of row.source.
            if (!test.shows(row.level, row.source)) hidden.push_back(at);
            table.setItem(at, 0, cell(spare.text, PeerLogItem::TextType, row.level, std::move(row.source)));
            table.setItem(at, 1,
                          cell(spare.level, PeerLogItem::LevelType, row.level, QString(peerLogLevelText(row.level))));
            table.setItem(at, 2, row.messageAt < 0
                                     ? cell(spare.text, PeerLogItem::TextType, row.level, std::move(row.message))
                                     : new PeerLogFileItem(row.level, file, row.messageAt, row.messageSize));
        }
    }
    // Stands in for the notices blocked above; without it the view would not learn that the new
    // cells have content.
    emit table.model()->dataChanged(table.model()->index(first, 0),
                                    table.model()->index(last, table.columnCount() - 1));
    // Hiding waits until the cells are in place and is skipped entirely when each row passes,
    // which also spares the header the minimum-height calls.
    if (!hidden.empty()) {
        const RowMinimumHeld held(table);
        for (const int row : hidden) table.setRowHidden(row, true);
    }
    table.setUpdatesEnabled(true);
}

// Keeps knownSources_ sorted without regard to case and free of repeats: between "alpha" and
// "Gamma" a new "beta" goes in the middle. The set answers the usual case, a source already seen,
// without touching the list.
void NrvnPeerLogForm::noteSource(const QString& source)
{
    if (!knownSet_.insert(source).second) return;
    knownSources_.insert(std::upper_bound(knownSources_.begin(), knownSources_.end(), source, lessWithoutCase),
                         source);
}

// Gives one shared QString per distinct source, so a repeated source is neither decoded nor
// allocated again. A source seen for the first time is also noted for the filter dialog.
const QString& NrvnPeerLogForm::sourceText(const char* data, std::size_t size)
{
    const auto found = sourceTexts_.find(std::string_view(data, size));
    if (found != sourceTexts_.end()) return found->second;
    const QString text = QString::fromUtf8(data, static_cast<int>(size));
    noteSource(text);
    // The map's key is only a view, so it needs bytes that stay put: the caller's data may go
    // away, while emplace_front leaves the strings stored earlier where they are. The view must be
    // made from this stored copy and not from data.
    const std::string& bytes = sourceBytes_.emplace_front(data, size);
    return sourceTexts_.emplace(std::string_view(bytes), text).first->second;
}

// Tests each row of each log tab again, loaded files included. It relies on appendRows having
// filled the source and level cells of every row, as they are used without a null check.
void NrvnPeerLogForm::reapplyFilter()
{
    const PeerLogFilter test(filter_);
    for (int tab = 0; tab < tabs_->count(); ++tab) {
        auto* table = qobject_cast<QTableWidget*>(tabs_->widget(tab));
        if (table == nullptr) continue;
        // With updates on, each hidden row makes the header walk all rows.
        table->setUpdatesEnabled(false);
        const RowMinimumHeld held(*table);
        for (int row = 0; row < table->rowCount(); ++row) {
            // The number kept under UserRole is used, not the level text shown in the cell.
            const int level = table->item(row, 1)->data(Qt::UserRole).toInt();
            const bool hide = !test.shows(level, table->item(row, 0)->text());
            // Hiding a row costs a header update even when nothing changes.
            if (table->isRowHidden(row) != hide) table->setRowHidden(row, hide);
        }
        table->setUpdatesEnabled(true);
    }
    scrollPending_ = true;
}

QString NrvnPeerLogForm::filterValue(const QString& key) const
{
    return filterValueOf(filter_, key);
}

// Changes the stored value only; rows follow at the next reapplyFilter, so several values can be
// set for one pass over the tables.
void NrvnPeerLogForm::setFilterValue(const QString& key, const QString& value)
{
    filter_[key] = value;
}

void NrvnPeerLogForm::onBtnLoadFilterClicked()
{
    namedFilters_->load();
}

void NrvnPeerLogForm::onBtnSaveFilterClicked()
{
    namedFilters_->save();
}

void NrvnPeerLogForm::onBtnDeleteFilterClicked()
{
    namedFilters_->remove();
}

// Saves the Local table whichever tab is in front. An empty path means the prompt was cancelled.
void NrvnPeerLogForm::onBtnSaveLogClicked()
{
    const FilePrompt prompt = logFilePrompt<NrvnPeerLogForm>(this, "Save Log to File", peerLogFileFilter);
    const QString path = PromptRunner::current().chooseSaveFile(prompt).path;
    if (path.isEmpty()) return;
    QString reason;
    const FileSave save = savePeerLogTable(*localTable_, path, &reason);
    if (save != FileSave::saved) {
        plugin_->log().warn("saving %s failed: %s", path.toStdString().c_str(), reason.toStdString().c_str());
        showFileFailure(this, tr("Error"), saveFailureText(save, path), path, reason);
    }
}

// The file is read completely before a tab is made, so a failed read shows its message and leaves
// the tabs as they were.
void NrvnPeerLogForm::onBtnLoadLogClicked()
{
    const FilePrompt prompt = logFilePrompt<NrvnPeerLogForm>(this, "Load Log from File", peerLogFileFilter);
    const QString path = PromptRunner::current().chooseOpenFile(prompt).path;
    if (path.isEmpty()) return;
    QByteArray bytes;
    std::vector<PeerLogFileLine> lines;
    const auto read = readPeerLogFile(path, plugin_->maxLoadFileBytes(), bytes, lines);
    if (read != system::util::FileRead::read) {
        showCriticalMessage(this, tr("Error"), readFailureText(read, path));
        return;
    }
    QTableWidget* table = newLogTable();
    tabs_->addTab(table, QFileInfo(path).fileName());
    tabs_->setCurrentWidget(table);
    // The message text stays empty here: each row carries only an offset and a size into bytes,
    // which appendRows hands to the cells. QByteArray shares its data between copies, so the cells
    // need no message copies of their own.
    std::vector<Row> rows;
    rows.reserve(lines.size());
    for (const PeerLogFileLine& line : lines)
        rows.push_back({line.level, sourceText(line.source.data(), line.source.size()), QString(), line.messageAt,
                        line.messageSize});
    appendRows(*table, std::move(rows), {}, bytes);
}

// The Local tab is refused because localTable_ is used for as long as the form lives. removeTab
// only takes a page out of the tabs, so a loaded table must also be deleted.
void NrvnPeerLogForm::onTabDblClicked(int clickedIndex)
{
    QWidget* page = tabs_->widget(clickedIndex);
    if (page == nullptr) return;
    if (page == localTable_) {
        error("local log can not be closed");
        return;
    }
    tabs_->removeTab(clickedIndex);
    page->deleteLater();
}

// Auto-save itself stays switched on, so the next batch asks for an open file again.
void NrvnPeerLogForm::onNeedCloseAutoSaveFile()
{
    autoSaveFile_->close();
}

// Scrolls at once to the range as it is now, unlike scrollPending_, which waits for the range to
// change.
void NrvnPeerLogForm::onRequestScrollLogsTableToBottom()
{
    localTable_->verticalScrollBar()->setValue(localTable_->verticalScrollBar()->maximum());
}

// The range grows only once the view has laid out the new rows, so the end is not known while they
// are being appended. The flag is used up by one change; a range change without it, such as from
// resizing, leaves the user's position alone.
void NrvnPeerLogForm::onLogsTableVerticalScrollBarRangeChanged(int, int maximum)
{
    if (!scrollPending_) return;
    scrollPending_ = false;
    localTable_->verticalScrollBar()->setValue(maximum);
}

// runDialog has to finish before this returns, as the dialog lives on the stack. The filter is
// applied again after Cancel too, where the values are unchanged.
void NrvnPeerLogForm::onBtnFilterClicked()
{
    NrvnFilterForm dialog(plugin_, this);
    PromptRunner::current().runDialog(dialog);
    reapplyFilter();
}

// Empties the Local table and the plug-in's own records together. Tabs of loaded files stay, and
// so do the known sources, which the filter dialog goes on listing.
void NrvnPeerLogForm::onBtnClearLogClicked()
{
    localTable_->setRowCount(0);
    plugin_->clearRecords();
}

// Stores the choice in the configuration and in autoSave_, which writeLogLines reads at each
// batch. Without a config service it reports the error and leaves both the file and the flag
// alone.
void NrvnPeerLogForm::onChkAutoSaveStateChanged(int state)
{
    const auto config = plugin_->getConfigManager();
    if (!config) {
        error("can not find config service");
        return;
    }
    // Either way a failure is reported afresh.
    autoSaveFile_->close();
    const bool on = state == Qt::Checked;
    config->setValue(QStringLiteral("peerlog_autosave"), on);
    autoSave_ = on;
}

void NrvnPeerLogForm::closeEvent(QCloseEvent* event)
{
    emit plugin_->signalAgent().signalAfterPeerLogFormClose();
    event->accept();
}

void NrvnPeerLogForm::error(const char* text)
{
    showCriticalMessage(this, tr("Error"), tr(text));
}

} // namespace vemo::kairon::pilot_deck::log_view
