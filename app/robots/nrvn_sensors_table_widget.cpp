/*
 * Adds a context menu to the sensors table and leaves the work to the panel: the panel says
 * whether a request is possible, and its slots carry out the chosen action.
 */
#include "robots/nrvn_sensors_table_widget.h"

#include "robots/nrvn_sensors_info_widget.h"
#include "host_api/widgets/prompt_runner.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace vemo::kairon::pilot_deck {

NrvnSensorsTableWidget::NrvnSensorsTableWidget(NrvnSensorsInfoWidget* receiver, QWidget* parent)
    : QTableWidget(parent), receiver_(receiver)
{
    // The actions are children of the table and are reused by each menu, which does not own them.
    enable_ = new QAction(tr("Enable"), this);
    disableOnce_ = new QAction(tr("Disable Once"), this);
    disableAlways_ = new QAction(tr("Disable Always"), this);
    connect(enable_, &QAction::triggered, receiver_, &NrvnSensorsInfoWidget::onReqEnableSensor);
    connect(disableOnce_, &QAction::triggered, receiver_, &NrvnSensorsInfoWidget::onReqDisableSensorOnce);
    connect(disableAlways_, &QAction::triggered, receiver_, &NrvnSensorsInfoWidget::onReqDisableSensorAlways);
}

void NrvnSensorsTableWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // Asked on each opening, because both the selection and the facade can change in between.
    if (!receiver_->canRequestSensorMask()) return;
    QMenu menu(tr("Sensors"), this);
    menu.addAction(enable_);
    menu.addSeparator();
    menu.addAction(disableOnce_);
    menu.addAction(disableAlways_);
    PromptRunner::current().runMenu(menu, event->globalPos());
    event->accept();
}

} // namespace vemo::kairon::pilot_deck
