// The error list of the selected robot's health report, one row per error,
// with Clear per row and Clear All. The store keeps per error id whether the
// operator cleared it, so a cleared error stays grey while the robot still
// reports it; the store lives with the form. GUI thread.
#pragma once

#include "features/system_resource/base_error.h"

#include <QDialog>

#include <map>
#include <vector>

class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace vemo::kairon::pilot_deck {

class IRobotData;

class NrvnBaseHealthInfoForm : public QDialog {
    Q_OBJECT

public:
    using BaseError = features::system_resource::BaseError;

    struct Record {
        BaseError error;
        bool cleared = false;
    };

    explicit NrvnBaseHealthInfoForm(QWidget* parent);

    void updateFromRobotData(const IRobotData& data);
    // Merges the list into the store; the table is rebuilt only when the list
    // differs from the last one, so a press, the selection and the scroll
    // position survive the frame refresh.
    void updateBaseErrors(const std::vector<BaseError>& errors);
    // Every cell made anew from the store.
    void rebuildTable();

    const std::map<int32_t, Record>& store() const { return store_; }
    QTableWidget* table() const { return table_; }

    static QString levelText(int32_t level);
    static QString componentText(int32_t component);

signals:
    // The main window deletes the form on it, queued.
    void signalClosed();

public slots:
    void onBtnClearAllClicked();
    void onInfoTableCellPressed(int row, int column);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintRow(int row, const QColor& colour);

    QWidget* container_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QPushButton* clearAll_ = nullptr;
    QTableWidget* table_ = nullptr;
    std::map<int32_t, Record> store_;
    std::vector<BaseError> lastErrors_;
    // The table no longer mirrors the store (a row went away on a press).
    bool stale_ = true;
};

} // namespace vemo::kairon::pilot_deck
