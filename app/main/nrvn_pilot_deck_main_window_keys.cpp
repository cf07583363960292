// The held keys the arrow-key drive reads, the bracket keys that size the map
// eraser, and the native window the 3D device follows.
#include "main/nrvn_pilot_deck_main_window.h"

#include "views/nrvn_main_frm_map_view.h"
#include "widgets/nrvn_workspace_widget.h"

#include <QKeyEvent>

namespace vemo::kairon::pilot_deck {

void NrvnPilotDeckMainWindow::keyPressEvent(QKeyEvent* event)
{
    QMainWindow::keyPressEvent(event);
    if (event->isAccepted()) return;
    if (!heldKeys_.contains(event->key())) heldKeys_.push_back(event->key());
    if (event->modifiers() != Qt::NoModifier) return;
    if (event->key() == Qt::Key_BracketLeft || event->key() == Qt::Key_BracketRight) {
        changeEraserSize(event->key() == Qt::Key_BracketRight);
        event->accept();
    }
}

void NrvnPilotDeckMainWindow::keyReleaseEvent(QKeyEvent* event)
{
    QMainWindow::keyReleaseEvent(event);
    heldKeys_.removeAll(event->key());
}

bool NrvnPilotDeckMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Keys released while another window has the focus never reach this one.
    if (watched == this && event->type() == QEvent::WindowDeactivate && !heldKeys_.isEmpty()) {
        heldKeys_.clear();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void NrvnPilotDeckMainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    workspace_->mapView()->syncWindowRect();
}

} // namespace vemo::kairon::pilot_deck
