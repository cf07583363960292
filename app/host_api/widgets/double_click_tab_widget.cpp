/*
 * Filters the events of its own tab bar and turns double-clicks into a signal.
 */
#include "host_api/widgets/double_click_tab_widget.h"

#include <QEvent>
#include <QTabBar>

namespace vemo::kairon::pilot_deck {

DoubleClickTabWidget::DoubleClickTabWidget(QWidget* parent, QTabBar* bar) : QTabWidget(parent)
{
    if (bar != nullptr)
        setTabBar(bar);
    // Must follow setTabBar, or the filter would sit on the replaced bar.
    tabBar()->installEventFilter(this);
}

bool DoubleClickTabWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != tabBar())
        return QTabWidget::eventFilter(watched, event);
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    emit tabDblClicked(currentIndex());
    // Consumes the double-click, so the bar itself never handles it.
    return true;
}

} // namespace vemo::kairon::pilot_deck
