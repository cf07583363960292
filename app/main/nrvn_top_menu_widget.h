// The main window's menu bar: the command manager's category tabs with the
// account widget in their right corner slot, up to 300 pixels that give way
// to the tabs, and the account panel that drops down below it inside the
// main window. GUI thread.
#pragma once

#include "cloud/i_account_info_toggle.h"

#include <QString>
#include <QWidget>

class QMainWindow;
class QTabWidget;

namespace vemo::kairon::pilot_deck {

class NrvnAccountInfoWidget;
class NrvnAccountWidget;

class NrvnTopMenuWidget : public QWidget, public IAccountInfoToggle {
    Q_OBJECT

public:
    static constexpr int accountWidth = 300;

    explicit NrvnTopMenuWidget(QMainWindow* mainWindow);

    QTabWidget* tabWidget() const { return tabs_; }
    QWidget* accountArea() const { return slot_; }
    NrvnAccountWidget* accountWidget() const { return account_; }
    NrvnAccountInfoWidget* accountInfo() const { return accountInfo_; }
    // Empty: "Offline Mode", and the panel can no longer be opened.
    void setUserName(const QString& name);
    void toggleAccountInfo() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Below the account widget's right end, 5 pixels in and 2 down.
    void placeAccountInfo();

    QMainWindow* mainWindow_;
    QTabWidget* tabs_;
    QWidget* slot_;
    NrvnAccountWidget* account_;
    NrvnAccountInfoWidget* accountInfo_;
};

} // namespace vemo::kairon::pilot_deck
