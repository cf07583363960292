/*
 * Watches its own tab bar and reports double-clicks on it as tabDblClicked.
 */
#include "tools/log_widgets/nrvn_tab_widget.h"

#include <QEvent>
#include <QTabBar>

namespace vemo::kairon::pilot_deck::log_view {

NrvnTabWidget::NrvnTabWidget(QWidget* parent) : QTabWidget(parent), bar_(tabBar())
{
    bar_->installEventFilter(this);
}

bool NrvnTabWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != bar_) return QTabWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        emit tabDblClicked(currentIndex());
        // Returning true consumes the double-click, so the bar does not handle it too; other
        // events pass through.
        return true;
    }
    return false;
}

} // namespace vemo::kairon::pilot_deck::log_view
