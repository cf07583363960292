/*
 * Shows audit records in tabs: the first tab holds what was fetched from the robot, and each
 * loaded file gets a further tab. Rows go into the tables through fill, which caps them, while the
 * complete records stay beside the tables, in localRecords_ or, keyed by the tab's page, in
 * fileRecords_. Saving reads those records, not the cells. Failures end in a message box and leave
 * the tabs and kept records as they were. Closing the form only signals the plug-in's agent, which
 * sees to the deletion.
 */
#include "tools/audit_log/nrvn_audit_log_form.h"

#include "tools/audit_log/audit_log_plugin.h"
#include "tools/log_widgets/log_file_bytes.h"
#include "tools/log_widgets/log_table_look.h"
#include "tools/log_widgets/log_form_parts.h"
#include "tools/log_widgets/nrvn_tab_widget.h"
#include "host_api/widgets/prompt_runner.h"
#include "system/util/file_helpers.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

const char* const logFileFilter = "Audit Log File (*.log)";

struct Level {
    const char* name;
    QColor colour;
};

// The level number is the index into the array: 0 gives "Critical" in red and 3 "Trivial" in grey.
// Values outside it, such as -1 or 4, give "NULL" in white, so a record with an unknown level
// still gets a row.
Level levelOf(int value)
{
    static const std::array<Level, 4> named = {{{"Critical", QColor(255, 0, 0)},
                                                {"Major", QColor(255, 255, 0)},
                                                {"Minor", QColor(0, 255, 0)},
                                                {"Trivial", QColor(192, 192, 192)}}};
    if (value >= 0 && value < static_cast<int>(named.size())) return named[static_cast<std::size_t>(value)];
    return {"NULL", QColor(255, 255, 255)};
}

} // namespace

// The form shares ownership of the plug-in, while the plug-in refers back through a QPointer, so
// the two form no ownership cycle.
NrvnAuditLogForm::NrvnAuditLogForm(boost::shared_ptr<AuditLogPlugin> plugin, QWidget* parent)
    : QWidget(parent), plugin_(std::move(plugin))
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    QPushButton* get = namedButton<NrvnAuditLogForm>("Get Log");
    QPushButton* load = namedButton<NrvnAuditLogForm>("Load Log");
    QPushButton* save = namedButton<NrvnAuditLogForm>("Save Log");
    row->addWidget(get);
    row->addStretch();
    row->addWidget(load);
    row->addWidget(save);
    layout->addLayout(row);
    tabs_ = new NrvnTabWidget;
    tabs_->setStyleSheet(logTabStyleSheet);
    tabs_->setTabPosition(QTabWidget::South);
    localTable_ = newTable();
    localTable_->setObjectName("Local");
    localTable_->setAccessibleName(tr("Audit Log"));
    // The local page is added once and onTabDblClicked refuses to close it, so localTable_ stays
    // valid for the later slots.
    tabs_->addTab(localTable_, tr("Local"));
    layout->addWidget(tabs_);
    connect(get, &QPushButton::clicked, this, &NrvnAuditLogForm::onBtnGetLogClicked);
    connect(load, &QPushButton::clicked, this, &NrvnAuditLogForm::onBtnLoadLogClicked);
    connect(save, &QPushButton::clicked, this, &NrvnAuditLogForm::onBtnSaveLogClicked);
    connect(tabs_, &NrvnTabWidget::tabDblClicked, this, &NrvnAuditLogForm::onTabDblClicked);
    connect(localTable_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &NrvnAuditLogForm::onLogsTableVerticalScrollBarRangeChanged);
}

QTableWidget* NrvnAuditLogForm::newTable()
{
    auto* table = new QTableWidget;
    applyLogTableLook(*table, {tr("Peer IP"), tr("Source"), tr("Level"), tr("Timestamp"), tr("Content")});
    return table;
}

void NrvnAuditLogForm::fill(QTableWidget& table, const AuditRecords& records)
{
    if (records.empty()) return;
    const int count = static_cast<int>(records.size());
    // Only the tail of the records is shown: with 5000 records, shown is 2048 and the loop below
    // starts at index 2952.
    const int shown = std::min(count, AuditLogPlugin::rowLimit);
    // Rows to drop from the top so that old and new together fit the limit. With 2000 rows and 100
    // new records it is 52, leaving 1948 + 100 = 2048; zero or less means nothing has to go.
    const int overflow = std::min(table.rowCount(), table.rowCount() + shown - AuditLogPlugin::rowLimit);
    // Painting is off while rows are removed and inserted one by one; a return added before it is
    // switched on again would leave the table frozen.
    table.setUpdatesEnabled(false);
    if (overflow > 0) table.model()->removeRows(0, overflow);
    for (int i = count - shown; i < count; ++i) {
        const auto& record = records[static_cast<std::size_t>(i)];
        const Level level = levelOf(record.level);
        const int at = table.rowCount();
        table.insertRow(at);
        // The order must match the titles in newTable; column 2, the level, is the one centred
        // below.
        const std::array<QString, 5> cells = {
            QString::fromStdString(record.peer_ip), QString::fromStdString(record.source),
            QString::fromLatin1(level.name), QString::fromStdString(record.timestampstr),
            QString::fromStdString(record.content)};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[static_cast<std::size_t>(column)]);
            item->setForeground(level.colour);
            item->setTextAlignment(column == 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // The table takes ownership of the item.
            table.setItem(at, column, item);
        }
    }
    // Every column but Content as wide as its texts; Content takes the rest.
    for (int column = 0; column + 1 < table.columnCount(); ++column) table.resizeColumnToContents(column);
    table.setUpdatesEnabled(true);
    scrollPending_ = true;
}

void NrvnAuditLogForm::onBtnGetLogClicked()
{
    // On failure both the table and localRecords_ keep the previous fetch, so it can still be
    // saved.
    if (const auto failure = plugin_->fetchAuditLogs()) {
        showCriticalMessage(this, tr("Error"), failure->sentence, failure->details);
        return;
    }
    localRecords_ = plugin_->fetchedRecords();
    // fill appends, so the rows of the previous fetch have to go first; otherwise they would stay
    // above the new ones.
    localTable_->setRowCount(0);
    fill(*localTable_, localRecords_);
}

void NrvnAuditLogForm::onBtnSaveLogClicked()
{
    QWidget* current = tabs_->currentWidget();
    const auto found = fileRecords_.find(current);
    // The conditional yields a temporary copy, which the const reference keeps alive until the end
    // of the method. A page without an entry gives empty records and ends in the message below.
    const AuditRecords& records =
        current == localTable_ ? localRecords_ : (found != fileRecords_.end() ? found->second : AuditRecords{});
    if (records.empty()) {
        showCriticalMessage(this, tr("Error"), tr("failed to write file: empty data"));
        return;
    }
    const FilePrompt prompt = logFilePrompt<NrvnAuditLogForm>(this, "Save Log to File", logFileFilter);
    const QString path = PromptRunner::current().chooseSaveFile(prompt).path;
    // An empty path means that no file was chosen, which is no failure and shows no box.
    if (path.isEmpty()) return;
    QString reason;
    const FileSave save = saveFileAtomically(path, auditLogFileText(records), &reason);
    if (save != FileSave::saved) {
        plugin_->log().warn("saving %s failed: %s", path.toStdString().c_str(), reason.toStdString().c_str());
        showFileFailure(this, tr("Error"), saveFailureText(save, path), path, reason);
    }
}

void NrvnAuditLogForm::onBtnLoadLogClicked()
{
    const FilePrompt prompt = logFilePrompt<NrvnAuditLogForm>(this, "Load Log from File", logFileFilter);
    const QString path = PromptRunner::current().chooseOpenFile(prompt).path;
    if (path.isEmpty()) return;
    std::string bytes;
    // The size limit is handed to the reader, so a file above it is reported as a read failure and
    // never reaches the parser.
    const auto read = system::util::readFileUpTo(QFile::encodeName(path).toStdString(),
                                                 log_view::defaultMaxLogFileBytes, bytes);
    if (read != system::util::FileRead::read) {
        showCriticalMessage(this, tr("Error"), readFailureText(read, path));
        return;
    }
    AuditLogLoad load = readAuditLogFile(bytes);
    // A null error means success. The log gets the untranslated text, the box the translated one,
    // with details only if there are some.
    if (load.error != nullptr) {
        plugin_->log().warn("loading %s failed: %s: %s", path.toStdString().c_str(), load.error,
                               load.details.c_str());
        const QString text = fileFailureText(tr(load.error), path);
        if (load.details.empty())
            showCriticalMessage(this, tr("Error"), text);
        else
            showFileFailure(this, tr("Error"), text, path, QString::fromStdString(load.details));
        return;
    }
    QTableWidget* table = newTable();
    tabs_->addTab(table, QFileInfo(path).fileName());
    tabs_->setCurrentWidget(table);
    fill(*table, load.records);
    // The move comes last because fill still reads the records. The table's address is the key by
    // which saving and closing find them again.
    fileRecords_[table] = std::move(load.records);
}

void NrvnAuditLogForm::onTabDblClicked(int index)
{
    QWidget* page = tabs_->widget(index);
    if (page == nullptr) return;
    if (page == localTable_) {
        showCriticalMessage(this, tr("Warning"), tr("local log can not be closed"));
        return;
    }
    // removeTab only takes the page out of the tab widget without deleting it, so the records and
    // the page are each released here. The entry must not outlast the page, since a later table
    // could get the same address.
    fileRecords_.erase(page);
    tabs_->removeTab(index);
    page->deleteLater();
}

// The scroll bar's maximum grows only when the new rows are laid out, so the jump to the end waits
// for this signal. The flag lets one change through; later ones, such as after a resize, leave the
// user's position alone.
void NrvnAuditLogForm::onLogsTableVerticalScrollBarRangeChanged(int, int maximum)
{
    if (!scrollPending_) return;
    scrollPending_ = false;
    localTable_->verticalScrollBar()->setValue(maximum);
}

void NrvnAuditLogForm::closeEvent(QCloseEvent* event)
{
    // The form must not be deleted here, as Qt is still delivering the close event to it.
    emit plugin_->signalAgent().signalAfterAuditLogFormClose();
    event->accept();
}

} // namespace vemo::kairon::pilot_deck::log_view
