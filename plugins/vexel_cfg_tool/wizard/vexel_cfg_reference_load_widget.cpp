/*
 * Records which source was picked and leaves the device and model routes to the receiver of
 * finished; only the file route does its work here. That route asks for a path, passes it to the
 * controller's UI helper, and emits finished only after a successful load.
 */
#include "vexel_cfg_tool/wizard/vexel_cfg_reference_load_widget.h"

#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"
#include "vexel_cfg_tool/tool/json_file_failure.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"
#include "vexel_cfg_tool/wizard/choice_buttons.h"
#include "host_api/widgets/prompt_runner.h"

namespace vemo::kairon::pilot_deck {

VexelCfgReferenceLoadWidget::VexelCfgReferenceLoadWidget(boost::shared_ptr<VexelCfgToolCtrl> controller,
                                                         QWidget* parent)
    : VexelCfgStepWidget(parent), controller_(std::move(controller))
{
    setObjectName("VexelCfgReferenceLoadWidget");
    addChoiceButtons(*this, {{tr("Connect Device and Load"), [this] { onBtnLoadFromDeviceClicked_(); }},
                             {tr("Select Vexel Type and Load"), [this] { onBtnLoadByVexelTypeClicked_(); }},
                             {tr("Load from Config File"), [this] { onBtnLoadFromFileClicked_(); }}});
}

void VexelCfgReferenceLoadWidget::onBtnLoadFromDeviceClicked_()
{
    choice = fromDevice;
    emit finished();
}

void VexelCfgReferenceLoadWidget::onBtnLoadByVexelTypeClicked_()
{
    choice = byModel;
    emit finished();
}

void VexelCfgReferenceLoadWidget::onBtnLoadFromFileClicked_()
{
    choice = fromFile;
    const QString path =
        PromptRunner::current().chooseOpenFile(homeFilePrompt(this, tr("Load from file"), vexelToolFileFilter())).path;
    // An empty path means nothing was picked: the page stays open without a signal, and the next
    // button pressed overwrites choice.
    if (path.isEmpty())
        return;
    JsonFileProblem problem = JsonFileProblem::none;
    const QString error = controller_->uiHelper()->loadFromToolFile(path, &problem);
    // An empty text means success. On failure the kind of problem and the path help to build the
    // message, and the page stays open for another try.
    if (!error.isEmpty()) {
        const FailureText failure = vexelFileFailure(error, problem, path);
        showCriticalMessage(this, tr("Error"), failure.sentence, failure.details);
        return;
    }
    loaded = true;
    emit finished();
}

} // namespace vemo::kairon::pilot_deck
