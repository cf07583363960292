/*
 * A dock widget with a fixed look that reports its own closing. The constructor settles name,
 * style and allowed areas; after that only closeEvent adds behaviour.
 */
#include "widgets/dock_widget.h"

#include <QCloseEvent>

namespace vemo::kairon::pilot_deck {

DockWidget::DockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
    // QMainWindow's saveState and restoreState tell docks apart by object name, so two docks in
    // one window need different titles.
    setObjectName(title);
    setStyleSheet("QDockWidget { titlebar-close-icon: url(:/helpful/res/CloseGray.png); "
                  "titlebar-normal-icon: url(:/helpful/res/RestoreGray.png); }"
                  "QDockWidget::title { border: 1px solid rgb(69, 69, 69); margin: 1px; text-align: left; "
                  "background: rgb(45, 45, 45); padding-left:5px; }"
                  "QDockWidget::close-button, QDockWidget::float-button { width: 14px; margin-right: 2px; }"
                  "QDockWidget::close-button:hover, QDockWidget::float-button:hover { border: 1px solid "
                  "transparent; width: 14px; margin-right: 2px; }"
                  "QDockWidget::close-button:pressed, QDockWidget::float-button:pressed { padding: 1px -1px -1px "
                  "1px; width: 14px; margin-right: 2px; } ");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
}

void DockWidget::closeEvent(QCloseEvent* event)
{
    // Emitted before the event is accepted, so directly connected slots run while the dock is
    // still shown. Accepting lets the close go ahead.
    emit signalDockWidgetClosed();
    event->accept();
}

} // namespace vemo::kairon::pilot_deck
