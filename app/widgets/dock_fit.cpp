#include "widgets/dock_fit.h"

#include "host_api/widgets/keep_shown_in_tabs.h"

#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <QSize>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

// The window's least size: menu, docks, centre and status bar together.
QSize leastWindowSize(QMainWindow& window)
{
    QLayout* layout = window.layout();
    layout->invalidate();
    return layout->totalMinimumSize();
}

bool fitsIn(QMainWindow& window, const QSize& room)
{
    const QSize least = leastWindowSize(window);
    return least.width() <= room.width() && least.height() <= room.height();
}

// The other shown docks, the latest first: those of the dock's own area,
// then those of the same shape (a tall side dock beside the other side's),
// then the rest.
std::vector<QDockWidget*> dockTabPartners(QMainWindow& window, QDockWidget& dock)
{
    std::vector<QDockWidget*> partners;
    const QList<QDockWidget*> docks = window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = docks.rbegin(); it != docks.rend(); ++it) {
        if (*it != &dock && (*it)->isVisible() && !(*it)->isFloating()) partners.push_back(*it);
    }
    const auto side = [](Qt::DockWidgetArea area) {
        return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    };
    const Qt::DockWidgetArea area = window.dockWidgetArea(&dock);
    const auto rank = [&](QDockWidget* other) {
        const Qt::DockWidgetArea its = window.dockWidgetArea(other);
        return its == area ? 0 : side(its) == side(area) ? 1 : 2;
    };
    std::stable_sort(partners.begin(), partners.end(),
                     [&](QDockWidget* a, QDockWidget* b) { return rank(a) < rank(b); });
    return partners;
}

bool keepsShown(const QDockWidget& dock)
{
    return dock.widget() != nullptr && dock.widget()->property(keepShownInTabsProperty).toBool();
}

// A window crowded by its docks takes the newest as a tab of another: by
// their widths side by side, and by their least heights in one column, which
// the window would otherwise lay over one another.
void tabWhereCrowded(QMainWindow& window, QDockWidget& dock, const QSize& room)
{
    if (dock.isFloating() || fitsIn(window, room)) return;
    const Qt::DockWidgetArea area = window.dockWidgetArea(&dock);
    for (QDockWidget* partner : dockTabPartners(window, dock)) {
        window.tabifyDockWidget(partner, &dock);
        if (fitsIn(window, room)) {
            // The dock just opened is the tab shown.
            dock.raise();
            return;
        }
    }
    // No tab makes room: the dock goes back to its own area, alone, and the
    // docks alone in a column join a tab of their own column, the latest
    // first, until the window fits.
    window.addDockWidget(area, &dock);
    const std::vector<QDockWidget*> shown = dockTabPartners(window, dock);
    for (QDockWidget* alone : shown) {
        if (fitsIn(window, room)) break;
        if (!window.tabifiedDockWidgets(alone).isEmpty()) continue;
        const std::vector<QDockWidget*> partners = dockTabPartners(window, *alone);
        if (partners.empty() || window.dockWidgetArea(partners.front()) != window.dockWidgetArea(alone)) continue;
        window.tabifyDockWidget(partners.front(), alone);
        if (keepsShown(*partners.front())) partners.front()->raise();
    }
}

} // namespace

void dockFitted(QMainWindow& window, Qt::DockWidgetArea area, QDockWidget& dock, QWidget& panel, int minimumWidth,
                int minimumHeight)
{
    // What the window needed before: a menu or status bar wider than the
    // window is no crowd this dock makes.
    const QSize before = leastWindowSize(window);
    window.addDockWidget(area, &dock);
    panel.setParent(&dock);
    dock.setWidget(&panel);
    dock.setFloating(true);
    dock.setFloating(false);
    dock.setMinimumSize(std::max(minimumWidth, dock.minimumSizeHint().width()), minimumHeight);
    // The window lays a new dock out once it shows it: only then does the dock count.
    auto shown = std::make_shared<QMetaObject::Connection>();
    *shown = QObject::connect(&dock, &QDockWidget::visibilityChanged, &dock, [&window, &dock, before, shown](bool visible) {
        if (!visible) return;
        QObject::disconnect(*shown);
        tabWhereCrowded(window, dock, before.expandedTo(window.size()));
    });
}

} // namespace vemo::kairon::pilot_deck
