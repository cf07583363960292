// The workspace's tab bar and tab widget. The bar leaves key presses to its
// parents (the main window drives the robot with the arrow keys); the widget
// turns a double-click on its bar into tabDblClicked for the current tab (the
// one the first click selected). GUI thread.
#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace vemo::kairon::pilot_deck {

class NrvnTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit NrvnTabBar(QWidget* parent = nullptr) : QTabBar(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

class NrvnTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit NrvnTabWidget(QWidget* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void tabDblClicked(int index);
};

} // namespace vemo::kairon::pilot_deck
