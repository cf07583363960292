/*
 * Draws the PE_Widget primitive through the widget's style, with an option filled from the widget,
 * which lets a style sheet's background show.
 */
#include "vexel_cfg_tool/wizard/vexel_cfg_step_widget.h"

#include <QPainter>
#include <QStyleOption>

namespace vemo::kairon::pilot_deck {

VexelCfgStepWidget::VexelCfgStepWidget(QWidget* parent) : QWidget(parent) {}

void VexelCfgStepWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace vemo::kairon::pilot_deck
