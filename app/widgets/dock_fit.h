// Docks sharing a crowded main window: a dock is never narrower than its
// panel needs (a width taken from the panel's size hints, so its buttons and
// labels stay whole), and a dock the window is too narrow to show beside the
// others, or too low to show above or below them at their least heights, when
// it first shows joins one of them as a tab, one of its own area first. The
// main service docks every panel through it. GUI thread.
#pragma once

#include <Qt>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace vemo::kairon::pilot_deck {

// Docks dock with panel as its widget in area; minimumWidth and minimumHeight
// are the caller's floor. The dock is floated and docked again once, so it
// takes its place as a newly docked one.
void dockFitted(QMainWindow& window, Qt::DockWidgetArea area, QDockWidget& dock, QWidget& panel, int minimumWidth,
                int minimumHeight);

} // namespace vemo::kairon::pilot_deck
