// The tab widget of the log viewers: a double-click on its tab bar is taken
// from the bar and reported with the current index (the first click of the
// double-click has already made the clicked tab current; -1 without tabs).
// Not the host's tab widget of the same name. GUI thread.
#pragma once

#include <QTabWidget>

class QTabBar;

namespace vemo::kairon::pilot_deck::log_view {

class NrvnTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit NrvnTabWidget(QWidget* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void tabDblClicked(int index);

private:
    QTabBar* const bar_;
};

} // namespace vemo::kairon::pilot_deck::log_view
