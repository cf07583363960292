// The main window's menu bar: the command manager's category tabs and, in the
// rightmost 300 pixels, the account slot. The account widget and its panel
// come with the cloud account; until then the slot is an empty area and the
// name given to setUserName is only kept. GUI thread.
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
    // Placed over the right end of the tab bar on every resize.
    QWidget* accountArea() const { return account_; }
    void setUserName(const QString& name) { userName_ = name; }
    const QString& userName() const { return userName_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabWidget* tabs_;
    QWidget* account_;
    QString userName_;
};

} // namespace vemo::kairon::pilot_deck
