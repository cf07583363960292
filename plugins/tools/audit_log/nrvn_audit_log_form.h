// The audit-log form: "Get Log" shows the robot's whole audit log in the
// "Local" table (the newest 2048 rows), "Save Log" writes every record of the
// current tab to an audit log file, "Load Log" opens one in a new tab. The
// local table scrolls to its end once new rows are laid out. GUI thread.
#pragma once

#include "tools/audit_log/audit_log_file.h"

#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <map>

class QTableWidget;

namespace vemo::kairon::pilot_deck::log_view {

class AuditLogPlugin;
class NrvnTabWidget;

class NrvnAuditLogForm : public QWidget {
    Q_OBJECT

public:
    explicit NrvnAuditLogForm(boost::shared_ptr<AuditLogPlugin> plugin, QWidget* parent = nullptr);

    QTableWidget* localTable() const { return localTable_; }
    NrvnTabWidget* tabWidget() const { return tabs_; }
    const AuditRecords& localRecords() const { return localRecords_; }
    // Empty vectors change nothing.
    void fill(QTableWidget& table, const AuditRecords& records);

public slots:
    void onBtnGetLogClicked();
    void onBtnLoadLogClicked();
    void onBtnSaveLogClicked();
    void onTabDblClicked(int index);
    void onLogsTableVerticalScrollBarRangeChanged(int minimum, int maximum);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTableWidget* newTable();

    const boost::shared_ptr<AuditLogPlugin> plugin_;
    NrvnTabWidget* tabs_ = nullptr;
    QTableWidget* localTable_ = nullptr;
    bool scrollPending_ = false;
    AuditRecords localRecords_;
    std::map<QWidget*, AuditRecords> fileRecords_;
};

} // namespace vemo::kairon::pilot_deck::log_view
