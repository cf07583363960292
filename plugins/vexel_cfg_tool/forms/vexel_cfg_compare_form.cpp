/*
 * Places two configuration panels side by side, the left starting with a device and the right with
 * a file, and keeps their comparison current. A panel that gets a new document signals the form,
 * which takes both documents, compares them once and hands the one result back to both panels. A
 * panel about to query the device signals its peer, which then drops its own request.
 */
#include "vexel_cfg_tool/forms/vexel_cfg_compare_form.h"

#include "vexel_cfg_tool/compare/config_compare.h"
#include "vexel_cfg_tool/forms/vexel_cfg_compared_item_widget.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

VexelCfgCompareForm::VexelCfgCompareForm(boost::shared_ptr<VexelCfgToolCtrl> controller)
    : VexelCfgToolWindow("VexelCfgCompareForm", tr("Compare Vexel Configuration")),
      controller_(std::move(controller)), left_(new VexelCfgComparedItemWidget(controller_, true, this)),
      right_(new VexelCfgComparedItemWidget(controller_, false, this))
{
    auto* row = new QHBoxLayout;
    // The outer margins give way on a screen narrower than the form.
    const auto margin = [] { return new QSpacerItem(100, 0, QSizePolicy::Preferred, QSizePolicy::Minimum); };
    row->addSpacerItem(margin());
    row->addWidget(left_);
    row->addStretch();
    row->addWidget(right_);
    row->addSpacerItem(margin());
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    raiseCloseButton();
    connect(&closeButton(), &QPushButton::clicked, this, &VexelCfgCompareForm::onBtnCloseClicked_);
    for (VexelCfgComparedItemWidget* item : {left_, right_}) {
        connect(item, &VexelCfgComparedItemWidget::signalConfigValueChanged, this,
                &VexelCfgCompareForm::onConfigValueChanged_);
        // A side's request replaces the other side's.
        VexelCfgComparedItemWidget* other = item == left_ ? right_ : left_;
        // Sender and receiver share the GUI thread, so this connection is direct: the other side
        // has dropped its request before the emit returns.
        connect(item, &VexelCfgComparedItemWidget::signalRequestStarting, other,
                &VexelCfgComparedItemWidget::abandonRequest);
    }
}

void VexelCfgCompareForm::onConfigValueChanged_()
{
    const Json::Value leftConfiguration = left_->configuration();
    const Json::Value rightConfiguration = right_->configuration();
    Json::Value comparison;
    compareConfigValues(leftConfiguration, rightConfiguration, comparison);
    // The flag tells each panel which side of the shared result to draw. showComparison emits no
    // change signal, so this slot does not trigger itself.
    left_->showComparison(comparison, true);
    right_->showComparison(comparison, false);
}

void VexelCfgCompareForm::onBtnCloseClicked_()
{
    controller_->close();
}

// Closing the window itself ends in the same controller call as the close button.
void VexelCfgCompareForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    controller_->close();
}

} // namespace vemo::kairon::pilot_deck
