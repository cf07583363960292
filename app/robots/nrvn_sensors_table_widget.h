// The sensors panel's table: its context menu offers "Enable", "Disable Once"
// and "Disable Always" for the selected rows when the panel can send them.
// GUI thread.
#pragma once

#include <QTableWidget>

class QAction;

namespace vemo::kairon::pilot_deck {

class NrvnSensorsInfoWidget;

class NrvnSensorsTableWidget : public QTableWidget {
    Q_OBJECT

public:
    NrvnSensorsTableWidget(NrvnSensorsInfoWidget* receiver, QWidget* parent);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    NrvnSensorsInfoWidget* receiver_;
    QAction* enable_ = nullptr;
    QAction* disableOnce_ = nullptr;
    QAction* disableAlways_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
