#include "vexel_cfg_tool/wizard/vexel_cfg_mode_selection_widget.h"

#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_work_mode.h"
#include "vexel_cfg_tool/wizard/choice_buttons.h"

namespace vemo::kairon::pilot_deck {

VexelCfgModeSelectionWidget::VexelCfgModeSelectionWidget(boost::shared_ptr<VexelCfgToolCtrl> controller,
                                                         QWidget* parent)
    : VexelCfgStepWidget(parent), controller_(std::move(controller))
{
    setObjectName("VexelCfgModeSelectionWidget");
    addChoiceButtons(*this, {{tr("Custom Configuration"), [this] { onBtnCfgWorkModeAdvancedClicked_(); }},
                             {tr("Upload Configuration"), [this] { onBtnCfgWorkModeUploadClicked_(); }},
                             {tr("Compare Configuration"), [this] { onBtnCfgWorkModeCompareClicked_(); }}});
}

void VexelCfgModeSelectionWidget::onBtnCfgWorkModeAdvancedClicked_()
{
    choose(VexelCfgWorkMode::Advanced);
}

void VexelCfgModeSelectionWidget::onBtnCfgWorkModeUploadClicked_()
{
    choose(VexelCfgWorkMode::Upload);
}

void VexelCfgModeSelectionWidget::onBtnCfgWorkModeCompareClicked_()
{
    choose(VexelCfgWorkMode::Compare);
}

void VexelCfgModeSelectionWidget::choose(int32_t mode)
{
    controller_->workMode = mode;
    confirmed = true;
    emit finished();
}

} // namespace vemo::kairon::pilot_deck
