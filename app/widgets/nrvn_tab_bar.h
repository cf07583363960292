// The workspace's tab bar and tab widget. The bar leaves key presses to its
// parents (the main window drives the robot with the arrow keys); the widget
// uses it, in the workspace's colours, and reports double-clicks on it as its
// base does. GUI thread.
#pragma once

#include "host_api/widgets/double_click_tab_widget.h"

#include <QTabBar>

namespace vemo::kairon::pilot_deck {

class NrvnTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit NrvnTabBar(QWidget* parent = nullptr) : QTabBar(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

class NrvnTabWidget : public DoubleClickTabWidget {
    Q_OBJECT

public:
    explicit NrvnTabWidget(QWidget* parent = nullptr);
};

} // namespace vemo::kairon::pilot_deck
