// The peer-log viewer: the robot's records in a coloured "Local" table of at
// most 2048 rows, saved log files in further tabs (no row limit), one filter
// over all of them, named filters in the configuration service, auto-save of
// every record that reaches the local table, and the filter dialog. It scrolls
// to the newest row whenever rows were added or re-filtered, and says when the
// robot holds lines it has not read yet. GUI thread.
#pragma once

#include "system/util/diagnosis/log_data.h"
#include "tools/peer_log/peer_log_filter.h"
#include "tools/peer_log/peer_log_item.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <forward_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vemo::kairon::pilot_deck::log_view {

class NrvnTabWidget;
class PeerLogAutoSave;
class PeerLogNamedFilters;
class PeerLogPlugin;

class NrvnPeerLogForm : public QWidget {
    Q_OBJECT

public:
    using Record = system::util::diagnosis::LogData;

    explicit NrvnPeerLogForm(boost::shared_ptr<PeerLogPlugin> plugin, QWidget* parent = nullptr);
    ~NrvnPeerLogForm() override;

    // Into the local table, then into the auto-save file.
    void appendRecords(const std::vector<Record>& records);
    // Into the auto-save file when auto-save is on, opening one first.
    void writeLogLines(const std::vector<Record>& records);
    // A new auto-save file unless one is open; false when none could be opened.
    bool openAutoSaveFile();
    // One row; the local table drops its first row when full.
    void addRecord(QTableWidget& table, int level, const QString& source, const QString& message);
    void reapplyFilter();

    QString filterValue(const QString& key) const;
    void setFilterValue(const QString& key, const QString& value);
    const FilterValues& filterValues() const { return filter_; }
    // Of every row ever added, sorted without regard to case.
    const QStringList& knownSources() const { return knownSources_; }

    QTableWidget* localTable() const { return localTable_; }
    NrvnTabWidget* tabWidget() const { return tabs_; }
    QComboBox* filterNameBox() const { return filterName_; }
    bool autoSaving() const { return autoSave_.load(); }
    PeerLogAutoSave& autoSave() { return *autoSaveFile_; }
    const boost::shared_ptr<PeerLogPlugin>& plugin() const { return plugin_; }
    // The note that lines wait on the robot, shown only while they do.
    void showBehindRobot(bool behind);
    QLabel* behindRobotNote() const { return behindNote_; }

signals:
    void signalRequestScrollLogsTableToBottom();

public slots:
    void onTabDblClicked(int clickedIndex);
    void onNeedCloseAutoSaveFile();
    void onRequestScrollLogsTableToBottom();
    void onLogsTableVerticalScrollBarRangeChanged(int minimum, int maximum);
    void onBtnFilterClicked();
    void onBtnLoadFilterClicked();
    void onBtnSaveFilterClicked();
    void onBtnDeleteFilterClicked();
    void onBtnClearLogClicked();
    void onBtnLoadLogClicked();
    void onBtnSaveLogClicked();
    void onChkAutoSaveStateChanged(int state);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTableWidget* newLogTable();
    void readAutoSaveSetting();
    void noteSource(const QString& source);
    // The UTF-8 source as one string shared by all its rows, noted when new.
    const QString& sourceText(const char* data, std::size_t size);
    struct Row {
        int level;
        QString source;
        // Or, from a loaded file, where its bytes are.
        QString message;
        int messageAt = -1;
        int messageSize = 0;
    };
    // Cells of dropped rows, by column type.
    struct Spare {
        std::vector<std::unique_ptr<PeerLogItem>> text;
        std::vector<std::unique_ptr<PeerLogItem>> level;
    };
    // The cells of the first rows, taken out before those rows go.
    static Spare takeCells(QTableWidget& table, int rows);
    // Appended in one go, each hidden unless the filter shows it; the cells
    // take the rows' strings, file messages stay in file, and the cells come
    // from spare while it lasts.
    void appendRows(QTableWidget& table, std::vector<Row> rows, Spare spare = {}, const QByteArray& file = {});
    void error(const char* text);

    const boost::shared_ptr<PeerLogPlugin> plugin_;
    NrvnTabWidget* tabs_ = nullptr;
    QTableWidget* localTable_ = nullptr;
    QComboBox* filterName_ = nullptr;
    QCheckBox* autoSaveBox_ = nullptr;
    std::atomic<bool> autoSave_{false};
    std::unique_ptr<PeerLogAutoSave> autoSaveFile_;
    bool scrollPending_ = false;
    QStringList knownSources_;
    std::set<QString> knownSet_;
    // Keyed by views of sourceBytes_, whose strings never move.
    std::unordered_map<std::string_view, QString> sourceTexts_;
    std::forward_list<std::string> sourceBytes_;
    FilterValues filter_;
    // Made once the name box exists.
    std::unique_ptr<PeerLogNamedFilters> namedFilters_;
    QLabel* behindNote_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck::log_view
