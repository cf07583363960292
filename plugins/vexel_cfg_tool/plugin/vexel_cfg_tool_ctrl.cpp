/*
 * Drives one run from the wizard to the work window and back down. start builds the agent and the
 * working data before the wizard, because windows reach both through this object; the wizard's
 * finished signal then leads either to the window for workMode or to close. close only asks for
 * the end: the plug-in's queued slot later calls reset, which does the deleting. A window can
 * therefore call close from its own handler and still exist when the call returns.
 */
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"

#include "system/util/logger.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_tool_adv_form.h"
#include "vexel_cfg_tool/agent/vexel_cfg_device_agent.h"
#include "vexel_cfg_tool/forms/vexel_cfg_batch_upload_form.h"
#include "vexel_cfg_tool/forms/vexel_cfg_compare_form.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_settings.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_plugin.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_work_mode.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_init_form.h"
#include "host_api/widgets/window_placement.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

namespace vemo::kairon::pilot_deck {
namespace {

const system::util::Logger& log()
{
    static const system::util::Logger instance("vemo.kairon.pilot_deck.VexelCfgToolCtrl");
    return instance;
}

} // namespace

VexelCfgToolCtrl::VexelCfgToolCtrl(boost::shared_ptr<VexelCfgToolPlugin> plugin) : plugin_(std::move(plugin)) {}

VexelCfgToolCtrl::~VexelCfgToolCtrl()
{
    reset();
}

void VexelCfgToolCtrl::start()
{
    reset();
    // The agent asks on its worker threads too; the plug-in may be gone by then.
    const boost::weak_ptr<VexelCfgToolPlugin> plugin = plugin_;
    deviceAgent_ = std::make_unique<VexelCfgDeviceAgent>(
        [plugin]() -> boost::shared_ptr<IPilotDeckMain> {
            const auto owner = plugin.lock();
            return owner ? owner->getPilotDeckMain() : nullptr;
        },
        std::chrono::milliseconds(timing().deviceRequestMs));
    uiHelper_ = boost::make_shared<VexelCfgUiHelper>();
    showInitForm();
}

void VexelCfgToolCtrl::showInitForm()
{
    // shared_from_this needs a boost::shared_ptr that already owns this object, so start cannot be
    // called from the constructor.
    initForm_ = new VexelCfgInitForm(shared_from_this());
    placeOverMainWindow(*initForm_);
    initForm_->show();
    connect(initForm_, &VexelCfgInitForm::finished, this, &VexelCfgToolCtrl::onSigRequestDestroyCfgInitForm_,
            Qt::DirectConnection);
}

void VexelCfgToolCtrl::onSigRequestDestroyCfgInitForm_()
{
    // The wizard lives on until its deferred deletion, so finished may arrive again; the cleared
    // pointer makes a repeat do nothing.
    if (!initForm_)
        return;
    const bool success = initForm_->success();
    initForm_->hide();
    initForm_->deleteLater();
    initForm_ = nullptr;
    if (success)
        openWorkForm();
    else
        close();
}

void VexelCfgToolCtrl::openWorkForm()
{
    QWidget* window = nullptr;
    if (workMode == VexelCfgWorkMode::Advanced) {
        // The member is set before loadPages runs, so code called from there can already find the
        // form through advForm().
        advForm_ = std::make_unique<VexelCfgToolAdvForm>(shared_from_this());
        advForm_->loadPages();
        window = advForm_.get();
    } else if (workMode == VexelCfgWorkMode::Upload) {
        batchUploadForm_ = std::make_unique<VexelCfgBatchUploadForm>(shared_from_this());
        window = batchUploadForm_.get();
    } else if (workMode == VexelCfgWorkMode::Compare) {
        compareForm_ = std::make_unique<VexelCfgCompareForm>(shared_from_this());
        window = compareForm_.get();
    }
    // Reached with workMode still 0 or at a value outside the three modes. Ending here keeps the
    // plug-in from holding a run without a window, which a further click could not bring up.
    if (!window) {
        log().info("work mode %d opens no window; the run ends", static_cast<int>(workMode));
        close();
        return;
    }
    placeOverMainWindow(*window);
    window->show();
    window->activateWindow();
}

void VexelCfgToolCtrl::placeOverMainWindow(QWidget& window) const
{
    const auto main = plugin_->getPilotDeckMain();
    placeSecondaryWindow(window, main ? main->mainWindow() : nullptr);
}

QWidget* VexelCfgToolCtrl::firstWindow() const
{
    if (initForm_)
        return initForm_;
    if (advForm_)
        return advForm_.get();
    if (batchUploadForm_)
        return batchUploadForm_.get();
    return compareForm_.get();
}

void VexelCfgToolCtrl::bringToFront()
{
    QWidget* window = firstWindow();
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    else
        window->activateWindow();
}

void VexelCfgToolCtrl::close()
{
    if (deviceAgent_)
        deviceAgent_->cancel();
    emit plugin_->signalDestroyVexelCfgToolCtrl();
}

void VexelCfgToolCtrl::reset()
{
    // Windows go first: a raw pointer from uiHelper() or deviceAgent() would dangle in a window
    // that outlived them. The windows also hold shared references to this object, so the caller
    // must own one too, or deleting the last window could destroy the controller in the middle of
    // this method.
    compareForm_.reset();
    batchUploadForm_.reset();
    advForm_.reset();
    delete initForm_;
    initForm_ = nullptr;
    uiHelper_.reset();
    deviceAgent_.reset();
}

const VexelCfgTiming& VexelCfgToolCtrl::timing() const
{
    return plugin_->timing();
}

QString VexelCfgToolCtrl::defaultDeviceAddress() const
{
    // The qualifier picks the namespace function; the bare name would find this member, which
    // takes no argument.
    return pilot_deck::defaultDeviceAddress(plugin_->getConfigManager());
}

} // namespace vemo::kairon::pilot_deck
