#include "robots/connected_card_reach.h"

#include "host_api/widgets/keep_shown_in_tabs.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QTreeWidget>

#include <utility>

namespace vemo::kairon::pilot_deck {

ConnectedCardReach::ConnectedCardReach(QTreeWidget& list, std::function<QTreeWidgetItem*()> connectedRow)
    : QObject(&list), list_(list), connectedRow_(std::move(connectedRow))
{
    // By items, the foot of a card taller than the list's shown area is never reached.
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The connect and disconnect buttons are here: a crowd of docks leaves this one shown.
    list.setProperty(keepShownInTabsProperty, true);
    list.installEventFilter(this);
}

void ConnectedCardReach::revealChosen()
{
    QTreeWidgetItem* row = connectedRow_();
    if (row == nullptr) return;
    if (row->parent() != nullptr) row->parent()->setExpanded(true);
    list_.setCurrentItem(row);
    revealLater(true);
}

bool ConnectedCardReach::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &list_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        revealLater(event->type() == QEvent::Show);
    return QObject::eventFilter(watched, event);
}

void ConnectedCardReach::revealLater(bool grow)
{
    if (grow && !growing_) {
        growing_ = true;
        shownBeforeGrowing_ = -1;
    }
    if (revealQueued_) return;
    revealQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        revealQueued_ = false;
        reveal();
    });
}

void ConnectedCardReach::reveal()
{
    QTreeWidgetItem* row = connectedRow_();
    // A row the operator has left since is not taken back.
    if (row == nullptr || row != list_.currentItem() || !list_.isVisible()) {
        growing_ = false;
        return;
    }
    if (row->parent() != nullptr && !row->parent()->isExpanded()) row->parent()->setExpanded(true);
    const int card = list_.visualItemRect(row).height();
    const int shown = list_.viewport()->height();
    // The window hands a dock its new height in steps: each resize asks again.
    growing_ = growing_ && card > shown && shown != shownBeforeGrowing_;
    if (growing_) {
        shownBeforeGrowing_ = shown;
        growDock(card - shown);
    }
    // Still too low: its foot, with the button, is what shows.
    const bool fits = card <= list_.viewport()->height();
    list_.scrollToItem(row, fits ? QAbstractItemView::EnsureVisible : QAbstractItemView::PositionAtBottom);
}

void ConnectedCardReach::growDock(int missing)
{
    for (QWidget* up = list_.parentWidget(); up != nullptr; up = up->parentWidget()) {
        auto* dock = qobject_cast<QDockWidget*>(up);
        auto* window = dock != nullptr ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
        if (dock == nullptr) continue;
        if (window != nullptr && !dock->isFloating())
            window->resizeDocks({dock}, {dock->height() + missing}, Qt::Vertical);
        return;
    }
}

} // namespace vemo::kairon::pilot_deck
