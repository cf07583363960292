// A tab widget that takes a double-click on its tab bar from the bar and
// reports it as tabDblClicked with the current index (the first click of the
// double-click has already made the clicked tab current; -1 without tabs).
// The host's workspace tabs and the plug-ins' log viewers derive from it.
// GUI thread.
#pragma once

#include <QTabWidget>

class QTabBar;

namespace vemo::kairon::pilot_deck {

class DoubleClickTabWidget : public QTabWidget {
    Q_OBJECT

public:
    // bar: the tab bar to use in place of Qt's; the widget takes it.
    explicit DoubleClickTabWidget(QWidget* parent = nullptr, QTabBar* bar = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void tabDblClicked(int index);
};

} // namespace vemo::kairon::pilot_deck
