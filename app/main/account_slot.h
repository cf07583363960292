// The top menu's account slot, the right corner of its category tab widget:
// as wide as asked while the tabs leave that much room, narrower when they
// need it, so it never lies over a tab. The tab widget asks for its size
// whenever it lays out its tabs. GUI thread.
#pragma once

#include <QWidget>

class QTabWidget;

namespace vemo::kairon::pilot_deck {

class AccountSlot : public QWidget {
    Q_OBJECT

public:
    AccountSlot(QTabWidget* tabs, int width);

    QSize sizeHint() const override;

private:
    QTabWidget* tabs_;
    int width_;
};

} // namespace vemo::kairon::pilot_deck
