/*
 * Drives the wizard as a small state machine over a QStackedWidget. Each page records its outcome
 * and then emits finished; the matching slot here reads that outcome and either shows another page
 * or ends the run through succeed(). The pages are built once and reused, so flags left by an
 * earlier visit are cleared before a page is shown again. The mode page is not returned to once a
 * mode is chosen; an unconfirmed model or address leads back to the reference page, and an
 * unsuccessful connection to the address page.
 */
#include "vexel_cfg_tool/wizard/vexel_cfg_init_form.h"

#include "vexel_cfg_tool/plugin/vexel_cfg_timing.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_work_mode.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_connecting_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_host_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_loading_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_mode_selection_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_model_select_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_reference_load_widget.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

// The pages are given controller_, not the constructor argument, which the move has already
// emptied; controller_ is declared before them and therefore initialised first.
VexelCfgInitForm::VexelCfgInitForm(boost::shared_ptr<VexelCfgToolCtrl> controller)
    : VexelCfgToolWindow("VexelCfgInitForm", tr("Vexel Initialization")), controller_(std::move(controller)), steps_(new QStackedWidget(this)),
      loading_(new VexelCfgLoadingWidget(controller_->timing().loadingMs, controller_->timing().loadingStepMs, this)),
      modeSelection_(new VexelCfgModeSelectionWidget(controller_, this)),
      referenceLoad_(new VexelCfgReferenceLoadWidget(controller_, this)),
      modelSelect_(new VexelCfgModelSelectWidget(controller_, this)),
      host_(new VexelCfgHostWidget(controller_->defaultDeviceAddress(), this)),
      connecting_(new VexelCfgConnectingWidget(controller_, this))
{

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(steps_);
    for (QWidget* step : std::initializer_list<QWidget*>{loading_, modeSelection_, referenceLoad_, modelSelect_, host_,
                                                         connecting_})
        steps_->addWidget(step);
    steps_->setCurrentWidget(loading_);

    // The stacked pages were created after the close button and would cover it, so it is raised
    // once they are in place.
    raiseCloseButton();
    connect(&closeButton(), &QPushButton::clicked, this, &VexelCfgInitForm::onBtnCloseClicked);

    // The loading page emits from a pool thread; queuing runs the slot on the GUI thread, where
    // widgets may be touched.
    connect(loading_, &VexelCfgLoadingWidget::finished, this, &VexelCfgInitForm::onLoadFinished_,
            Qt::QueuedConnection);
    connect(modeSelection_, &VexelCfgModeSelectionWidget::finished, this, &VexelCfgInitForm::onModeSelectionFinished_);
    connect(referenceLoad_, &VexelCfgReferenceLoadWidget::finished, this, &VexelCfgInitForm::onReferenceLoadFinished_);
    connect(modelSelect_, &VexelCfgModelSelectWidget::finished, this, &VexelCfgInitForm::onModelSelectFinished_);
    connect(host_, &VexelCfgHostWidget::finished, this, &VexelCfgInitForm::onHostFinished_);
    connect(connecting_, &VexelCfgConnectingWidget::finished, this, &VexelCfgInitForm::onConnectingFinished_);
    loading_->start();
}

VexelCfgInitForm::~VexelCfgInitForm() = default;

QWidget* VexelCfgInitForm::currentStep() const
{
    return steps_->currentWidget();
}

void VexelCfgInitForm::onLoadFinished_()
{
    // A stopped animation also emits finished; only a completed one moves on.
    if (loading_->state() == VexelCfgLoadingWidget::completed)
        steps_->setCurrentWidget(modeSelection_);
}

void VexelCfgInitForm::onModeSelectionFinished_()
{
    if (!modeSelection_->confirmed)
        return;
    // Upload and Compare end the wizard here without a reference configuration; any other mode
    // goes on to choose one.
    const int32_t mode = controller_->workMode;
    if (mode == VexelCfgWorkMode::Upload || mode == VexelCfgWorkMode::Compare)
        succeed();
    else
        showReferenceLoad();
}

void VexelCfgInitForm::onReferenceLoadFinished_()
{
    switch (referenceLoad_->choice) {
    case VexelCfgReferenceLoadWidget::fromDevice:
        showHost();
        break;
    case VexelCfgReferenceLoadWidget::byModel:
        modelSelect_->confirmed = false;
        steps_->setCurrentWidget(modelSelect_);
        break;
    case VexelCfgReferenceLoadWidget::fromFile:
        if (referenceLoad_->loaded)
            succeed();
        else
            showReferenceLoad();
        break;
    default:
        break;
    }
}

void VexelCfgInitForm::onModelSelectFinished_()
{
    if (modelSelect_->confirmed)
        succeed();
    else
        showReferenceLoad();
}

void VexelCfgInitForm::onHostFinished_()
{
    if (!host_->confirmed) {
        showReferenceLoad();
        return;
    }
    // Success from an earlier attempt is cleared before start(), so it cannot count for this one.
    connecting_->success = false;
    steps_->setCurrentWidget(connecting_);
    connecting_->start(host_->address());
}

void VexelCfgInitForm::onConnectingFinished_()
{
    if (connecting_->success)
        succeed();
    else
        showHost();
}

void VexelCfgInitForm::onBtnCloseClicked()
{
    controller_->close();
}

void VexelCfgInitForm::closeEvent(QCloseEvent* event)
{
    // Closing ends the wizard too, with success_ still false unless succeed() ran first.
    event->accept();
    emit finished();
}

// The flag is set before the signal because directly connected receivers may read success() at
// once.
void VexelCfgInitForm::succeed()
{
    success_ = true;
    emit finished();
}

void VexelCfgInitForm::showReferenceLoad()
{
    referenceLoad_->choice = VexelCfgReferenceLoadWidget::none;
    referenceLoad_->loaded = false;
    steps_->setCurrentWidget(referenceLoad_);
}

// The typed address stays in the field, so a retry starts from it.
void VexelCfgInitForm::showHost()
{
    host_->confirmed = false;
    steps_->setCurrentWidget(host_);
}

} // namespace vemo::kairon::pilot_deck
