// Keeps the connected robot's card in the robot list within the operator's
// reach: the list scrolls by pixels, so a card taller than what its dock
// shows can still be scrolled to whole; the card's group is unfolded, its
// dock made tall enough for it where the window has room, and the list
// scrolled to it when the robot connects, when the list shows and when its
// dock changes size. The robot list owns one. GUI thread.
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
    // Once the list has laid the card out.
    void revealLater();
    void reveal();
    // Grows the list's dock by missing pixels, taken from the docks beside it.
    void growDock(int missing);

    QTreeWidget& list_;
    const std::function<QTreeWidgetItem*()> connectedRow_;
    bool revealQueued_ = false;
};

} // namespace vemo::kairon::pilot_deck
