/*
 * Keeps a bottom dock at least a third of the window high by lowering the central widget's minimum
 * height when space is short. Dock changes and window resizes lead to fitLater, which queues a
 * single fit for when the event loop is next free.
 */
#include "widgets/bottom_dock_room.h"

#include <QChildEvent>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

// The window must already have its central widget, whose minimum height is remembered here as the
// value to restore. As a child of the window, this object is destroyed with it.
BottomDockRoom::BottomDockRoom(QMainWindow& window)
    : QObject(&window), window_(window), centreLeast_(window.centralWidget()->minimumHeight())
{
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) watch(*dock);
    window.installEventFilter(this);
}

bool BottomDockRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        // A child is added before it is a dock; it is polished as one.
        if (event->type() == QEvent::ChildPolished) {
            if (auto* dock = qobject_cast<QDockWidget*>(static_cast<QChildEvent*>(event)->child())) watch(*dock);
        } else if (event->type() == QEvent::Resize) {
            fitLater();
        }
    }
    return QObject::eventFilter(watched, event);
}

void BottomDockRoom::watch(QDockWidget& dock)
{
    // Unique connections make it harmless to watch the same dock twice.
    connect(&dock, &QDockWidget::visibilityChanged, this, &BottomDockRoom::fitLater, Qt::UniqueConnection);
    connect(&dock, &QDockWidget::dockLocationChanged, this, &BottomDockRoom::fitLater, Qt::UniqueConnection);
    connect(&dock, &QDockWidget::topLevelChanged, this, &BottomDockRoom::fitLater, Qt::UniqueConnection);
    connect(&dock, &QObject::destroyed, this, &BottomDockRoom::fitLater, Qt::UniqueConnection);
    fitLater();
}

void BottomDockRoom::fitLater()
{
    if (fitQueued_) return;
    fitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before fit, so that a change fit itself causes can queue another round.
        fitQueued_ = false;
        fit();
    });
}

QDockWidget* BottomDockRoom::shownBottomDock() const
{
    for (QDockWidget* dock : window_.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (dock->isVisible() && !dock->isFloating() && window_.dockWidgetArea(dock) == Qt::BottomDockWidgetArea)
            return dock;
    return nullptr;
}

void BottomDockRoom::fit()
{
    QWidget* centre = window_.centralWidget();
    QDockWidget* dock = shownBottomDock();
    if (centre == nullptr) return;
    if (dock == nullptr) {
        centre->setMinimumHeight(centreLeast_);
        return;
    }
    // The centre and the bottom docks share the height between the bars
    // around them; the centre keeps as much of its own least height as a third
    // of the window for the dock allows.
    const QStatusBar* bar = window_.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    const int bottom = bar != nullptr && bar->isVisible() ? bar->y() : window_.height();
    const int separator = window_.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window_);
    const int shared = bottom - centre->y() - separator;
    const int third = (window_.height() + 2) / 3;
    // With a window of 700, a third is 234. If the status bar starts at 680, the centre at 60 and
    // the separator takes 4, then 616 is shared and the centre may keep 382, or its own least
    // height if that is smaller.
    centre->setMinimumHeight(std::clamp(shared - third, 0, centreLeast_));
    // Follows the lowered minimum, which could otherwise block the dock's growth. A dock already
    // higher than a third keeps its size.
    if (dock->height() < third) window_.resizeDocks({dock}, {third}, Qt::Vertical);
}

} // namespace vemo::kairon::pilot_deck
