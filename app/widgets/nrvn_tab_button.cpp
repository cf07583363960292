/*
 * A tab button that swaps between two icons as the mouse enters and leaves, and a helper that puts
 * one on a page's tab. The caller connects its click.
 */
#include "widgets/nrvn_tab_button.h"

#include <QTabBar>
#include <QTabWidget>

namespace vemo::kairon::pilot_deck {

NrvnTabButton::NrvnTabButton(QString normalIcon, QString hoverIcon, QWidget* page)
    : QPushButton(page), normalIcon_(std::move(normalIcon)), hoverIcon_(std::move(hoverIcon)), page_(page)
{
    // Uses the member, because the parameter of nearly the same name has been moved from.
    showIcon(normalIcon_);
}

void NrvnTabButton::enterEvent(QEvent* event)
{
    showIcon(hoverIcon_);
    QPushButton::enterEvent(event);
}

void NrvnTabButton::leaveEvent(QEvent* event)
{
    showIcon(normalIcon_);
    QPushButton::leaveEvent(event);
}

void NrvnTabButton::showIcon(const QString& path)
{
    setIcon(QIcon(path));
    setStyleSheet("QPushButton { background-color: transparent; padding: 0px; width: 8px; height: 8px; }");
}

NrvnTabButton* addTabCloseButton(QTabWidget* tabs, const QString& normalIcon, const QString& hoverIcon, QWidget* page)
{
    const int index = tabs->indexOf(page);
    // Checked before the button is created, so a page without a tab gets no stray child.
    if (index < 0) return nullptr;
    auto* button = new NrvnTabButton(normalIcon, hoverIcon, page);
    tabs->tabBar()->setTabButton(index, QTabBar::RightSide, button);
    return button;
}

} // namespace vemo::kairon::pilot_deck
