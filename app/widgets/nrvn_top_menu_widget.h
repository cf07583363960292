// The main window's menu bar: the command manager's category tabs with the
// account slot in their right corner, up to 300 pixels that give way to the
// tabs. The account widget and its panel come with the cloud account; until
// then the slot is an empty area and the name given to setUserName is only
// kept. GUI thread.
#pragma once

#include <QString>
#include <QWidget>

class QMainWindow;
class QTabWidget;

namespace vemo::kairon::pilot_deck {

class NrvnTopMenuWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int accountWidth = 300;

    explicit NrvnTopMenuWidget(QMainWindow* mainWindow);

    QTabWidget* tabWidget() const { return tabs_; }
    QWidget* accountArea() const { return account_; }
    void setUserName(const QString& name) { userName_ = name; }
    const QString& userName() const { return userName_; }

private:
    QTabWidget* tabs_;
    QWidget* account_;
    QString userName_;
};

} // namespace vemo::kairon::pilot_deck
