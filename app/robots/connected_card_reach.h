// Keeps the connected robot's card in the robot list within the operator's
// reach: the list scrolls by pixels, so a card taller than what its dock
// shows can still be scrolled to whole; when the robot connects and when the
// list shows, the card's group is unfolded and its dock made tall enough for
// it where the window has room; and the list scrolls to the card then and
// whenever its dock changes size. A dock the operator drags lower later is
// left so. The robot list owns one. GUI thread.
#pragma once

#include <QObject>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace vemo::kairon::pilot_deck {

class ConnectedCardReach : public QObject {
public:
    // connectedRow: the row of the connected robot's card, null when none.
    ConnectedCardReach(QTreeWidget& list, std::function<QTreeWidgetItem*()> connectedRow);

    // The robot just connected: its row is also chosen, which unfolds the card.
    void revealChosen();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Once the list has laid the card out; grow: its dock may be made taller.
    void revealLater(bool grow);
    void reveal();
    // Grows the list's dock by missing pixels, taken from the docks beside it.
    void growDock(int missing);

    QTreeWidget& list_;
    const std::function<QTreeWidgetItem*()> connectedRow_;
    bool revealQueued_ = false;
    // Until the card fits or its dock stops growing.
    bool growing_ = false;
    int shownBeforeGrowing_ = -1;
};

} // namespace vemo::kairon::pilot_deck
