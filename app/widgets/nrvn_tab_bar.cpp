/*
 * A tab bar that takes no keys, and a styled tab widget built around it.
 */
#include "widgets/nrvn_tab_bar.h"

#include <QKeyEvent>

namespace vemo::kairon::pilot_deck {

void NrvnTabBar::keyPressEvent(QKeyEvent* event)
{
    // An ignored key event goes on to the parent widget. QTabBar's own handler would use Left and
    // Right to switch tabs.
    event->ignore();
}

void NrvnTabBar::keyReleaseEvent(QKeyEvent* event)
{
    // Releases go the same way, so whoever handles a press also sees its end.
    event->ignore();
}

NrvnTabWidget::NrvnTabWidget(QWidget* parent) : DoubleClickTabWidget(parent, new NrvnTabBar)
{
    setStyleSheet("QTabWidget::pane { border-top: 3px solid #007acc; }"
                  "QTabBar::tab { background-color: rgb(64, 64, 64); height: 25px; padding-left: 5px; "
                  "padding-right: 5px; }"
                  "QTabBar::tab:hover { background-color: rgb(119, 119, 119); }"
                  "QTabBar::tab:selected { background-color: rgb(0, 122, 204); }");
}

} // namespace vemo::kairon::pilot_deck
