#include "widgets/dock_widget.h"

#include <QCloseEvent>

namespace vemo::kairon::pilot_deck {

DockWidget::DockWidget(const QString& title, QWidget* parent) : QDockWidget(title, parent)
{
    setObjectName(title);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    setStyleSheet("QDockWidget { color: rgb(220, 220, 220); background-color: rgb(45, 45, 48); }"
                  "QDockWidget::title { background-color: rgb(62, 62, 64); padding: 4px; }"
                  "QWidget { background-color: rgb(45, 45, 48); color: rgb(220, 220, 220); }");
}

void DockWidget::closeEvent(QCloseEvent* event)
{
    emit signalDockWidgetClosed();
    event->accept();
}

} // namespace vemo::kairon::pilot_deck
