/*
 * Places the item list of a combined widget inside a scroll area that fills the page.
 */
#include "vexel_cfg_tool/widgets/vexel_cfg_page_widget.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

VexelCfgPageWidget::VexelCfgPageWidget(QWidget* parent) : CombinedConfigWidget(parent, DetachedList{})
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroll->setWidgetResizable(true);
    auto* frame = new QFrame(scroll);
    // The list layout goes to the frame and not to the page, whose own layout is outer; a widget
    // can have only one.
    frame->setLayout(listLayout());
    scroll->setWidget(frame);
    outer->addWidget(scroll);
}

void VexelCfgPageWidget::finishLayout()
{
    placeTrailingFiller(fillerEnabled);
}

} // namespace vemo::kairon::pilot_deck
