/*
 * Derives the slot's width from the space the tab bar leaves.
 */
#include "main/account_slot.h"

#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

AccountSlot::AccountSlot(QTabWidget* tabs, int width) : QWidget(tabs), tabs_(tabs), width_(width) {}

QSize AccountSlot::sizeHint() const
{
    const QSize bar = tabs_->tabBar()->sizeHint();
    const int room = tabs_->width() - bar.width();
    // Capping at width_ keeps clamp's bounds in order; an invalid hint of -1 counts as 0.
    const int least = std::min(width_, std::max(0, minimumSizeHint().width()));
    return {std::clamp(room, least, width_), bar.height()};
}

} // namespace vemo::kairon::pilot_deck
