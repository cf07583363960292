/*
 * Offers three buttons whose slots all go through choose(), which stores the mode in the shared
 * controller, marks the page confirmed and emits finished. The page has no cancel path and never
 * clears confirmed, so its finished signal means that a mode was chosen.
 */
#include "vexel_cfg_tool/wizard/vexel_cfg_mode_selection_widget.h"

#include "host_api/widgets/prompt_runner.h"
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

void VexelCfgModeSelectionWidget::onBtnCfgWorkModeGuideClicked_()
{
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Information;
    prompt.title = tr("Hint");
    prompt.text = tr("Coming soon ...");
    prompt.parent = this;
    PromptRunner::current().askMessageBox(prompt);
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

// The mode and the flag are written before the signal, because a directly connected slot runs
// inside the emit and reads both; VexelCfgInitForm does so to pick the next page.
void VexelCfgModeSelectionWidget::choose(int32_t mode)
{
    controller_->workMode = mode;
    confirmed = true;
    emit finished();
}

} // namespace vemo::kairon::pilot_deck
