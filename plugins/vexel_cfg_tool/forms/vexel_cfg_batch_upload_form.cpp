/*
 * Lets the operator pick a tool file and send its configuration to a device address in one
 * attempt. The file slot builds document_; the upload click asks the controller's agent to confirm
 * the host, and a good host result starts the actual upload, because the agent uploads to a
 * confirmed host. A result other than success goes through report(), and endAttempt() then unlocks
 * the widgets and clears the elapsed time. Agent results arrive queued on the GUI thread, so
 * targetHost_, document_ and the timer need no lock.
 */
#include "vexel_cfg_tool/forms/vexel_cfg_batch_upload_form.h"

#include "vexel_cfg_tool/agent/vexel_cfg_device_agent.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_timing.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"
#include "vexel_cfg_tool/tool/json_file_failure.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"
#include "host_api/widgets/failure_label.h"
#include "host_api/widgets/prompt_runner.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

// The controller parameter is moved from, so later initializers read controller_; this needs
// controller_ to be declared before addressEdit_, since members are initialised in declaration
// order.
VexelCfgBatchUploadForm::VexelCfgBatchUploadForm(boost::shared_ptr<VexelCfgToolCtrl> controller)
    : VexelCfgToolWindow("VexelCfgBatchUploadForm", tr("Upload to Vexel Device")),
      controller_(std::move(controller)), pathEdit_(new QLineEdit(this)),
      fileButton_(new QPushButton(tr("Config File"), this)),
      addressEdit_(new QLineEdit(controller_->defaultDeviceAddress(), this)),
      uploadButton_(new QPushButton(tr("Upload Config"), this)),
      status_(new QLabel(tr("Select a config file and upload to vexel device."), this)),
      cancelButton_(new QPushButton(tr("Cancel"), this)), elapsed_(new QLabel(this)),
      formCloseButton_(new QPushButton(tr("Close"), this))
{
    pathEdit_->setReadOnly(true);
    pathEdit_->setMinimumWidth(640);
    for (QLineEdit* edit : {pathEdit_, addressEdit_})
        edit->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {status_, elapsed_})
        label->setAlignment(Qt::AlignCenter);
    // A failure names the device and says why: more than one line.
    status_->setWordWrap(true);
    for (QPushButton* button : {cancelButton_, formCloseButton_}) {
        button->setMinimumSize(148, 52);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Upload waits for a loaded file, Cancel for a running attempt.
    uploadButton_->setEnabled(false);
    cancelButton_->setEnabled(false);

    auto* inputs = new QGridLayout;
    inputs->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 0, 0);
    inputs->addWidget(pathEdit_, 0, 1);
    inputs->addWidget(fileButton_, 0, 2);
    inputs->addWidget(addressEdit_, 1, 1);
    inputs->addWidget(uploadButton_, 1, 2);
    inputs->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 0, 3);
    auto* results = new QGridLayout;
    results->setColumnMinimumWidth(0, 80);
    results->addWidget(status_, 0, 1);
    results->addWidget(cancelButton_, 0, 2);
    results->addWidget(elapsed_, 1, 1);
    results->addWidget(formCloseButton_, 1, 2);
    results->setColumnMinimumWidth(3, 80);
    results->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(30);
    layout->addLayout(inputs);
    layout->addSpacing(340);
    layout->addStretch();
    layout->addLayout(results);
    layout->addStretch();
    raiseCloseButton();

    connect(fileButton_, &QPushButton::clicked, this, &VexelCfgBatchUploadForm::onBtnSelCfgFileClicked);
    connect(uploadButton_, &QPushButton::clicked, this, &VexelCfgBatchUploadForm::onBtnUploadClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &VexelCfgBatchUploadForm::onBtnCancelClicked);
    connect(formCloseButton_, &QPushButton::clicked, this, &VexelCfgBatchUploadForm::onBtnCloseClicked);
    connect(&closeButton(), &QPushButton::clicked, this, &VexelCfgBatchUploadForm::onBtnCloseClicked);
    VexelCfgDeviceAgent* agent = controller_->deviceAgent();
    // The signals come from the agent's worker thread, while the slots touch widgets. The queue
    // also keeps a fast result from overtaking the rest of the click handler that asked for it.
    connect(agent, &VexelCfgDeviceAgent::signalResultGetHostInfo, this,
            &VexelCfgBatchUploadForm::onSigResultGetHostInfo, Qt::QueuedConnection);
    connect(agent, &VexelCfgDeviceAgent::signalResultUploadConfig, this,
            &VexelCfgBatchUploadForm::onSigResultUploadConfig, Qt::QueuedConnection);
}

VexelCfgBatchUploadForm::~VexelCfgBatchUploadForm()
{
    stopElapsedTimer();
}

QString VexelCfgBatchUploadForm::statusText() const
{
    return status_->text();
}

QString VexelCfgBatchUploadForm::elapsedText() const
{
    return elapsed_->text();
}

void VexelCfgBatchUploadForm::onBtnSelCfgFileClicked()
{
    const QString chosen =
        PromptRunner::current().chooseOpenFile(homeFilePrompt(this, tr("Load from file"), vexelToolFileFilter())).path;
    // A dismissed dialog keeps the file loaded before.
    if (chosen.isEmpty())
        return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    // The old file is forgotten before the new one is read, so a failed load leaves nothing to
    // upload and the button disabled.
    loadedPath_.clear();
    document_ = Json::Value();
    pathEdit_->clear();
    uploadButton_->setEnabled(false);
    showStatus(tr("Loading config file."));
    VexelCfgUiHelper& helper = *controller_->uiHelper();
    JsonFileProblem problem = JsonFileProblem::none;
    const QString error = helper.loadFromToolFile(path, &problem);
    if (!error.isEmpty()) {
        const FailureText failure = vexelFileFailure(error, problem, path);
        showCriticalMessage(this, tr("Error"), failure.sentence, failure.details);
        return;
    }
    loadedPath_ = path;
    // The helper's parts are read once loadFromToolFile() has returned an empty error. Indexing
    // the null document_ turns it into an object, and the assignments copy, so a later load into
    // the helper leaves it unchanged.
    document_["base"]["user"] = helper.baseUserCfg;
    document_["kairond"] = helper.kaironCustomizedCfg;
    document_["agent"] = helper.agentCfg;
    pathEdit_->setText(path);
    uploadButton_->setEnabled(true);
    showStatus(tr("Config file loaded."));
}

void VexelCfgBatchUploadForm::onBtnUploadClicked()
{
    // setBusy(false) enables the button without looking at document_, so the click checks for
    // itself.
    if (document_.isNull()) {
        showCriticalMessage(this, tr("Error"), tr("Please select a config file first."));
        return;
    }
    targetHost_ = addressEdit_->text().trimmed();
    if (targetHost_.isEmpty()) {
        showCriticalMessage(this, tr("Error"), tr("The IP of the vexel device is not specified."));
        return;
    }
    // The result slot is queued and cannot run before this handler returns, so the busy state and
    // timer set below are in place when it does.
    controller_->deviceAgent()->getHostInfo(this, targetHost_, false);
    setBusy(true);
    showStatus(tr("upload to %1, connecting ...").arg(targetHost_));
    startElapsedTimer();
}

void VexelCfgBatchUploadForm::onSigResultGetHostInfo(int result, const QString& host)
{
    if (result == 0) {
        // No endAttempt() here: the widgets stay locked and the clock runs on, so the elapsed time
        // covers both connecting and uploading.
        controller_->deviceAgent()->uploadConfig(this, document_, false);
        showStatus(tr("uploading to %1, ...").arg(targetHost_));
        return;
    }
    report(result, tr("connect to %1, canceled.").arg(host), tr("connect to %1, failed.").arg(host));
    endAttempt();
}

void VexelCfgBatchUploadForm::onSigResultUploadConfig(int result)
{
    if (result == 0)
        showStatus(tr("upload to %1, OK.").arg(targetHost_));
    else
        report(result, tr("upload to %1, canceled.").arg(targetHost_), tr("upload to %1, failed.").arg(targetHost_));
    endAttempt();
}

void VexelCfgBatchUploadForm::report(int result, const QString& canceled, const QString& failed)
{
    // The attempt's time ends with its result, not when its box is closed.
    stopElapsedTimer();
    const VexelCfgDeviceAgent& agent = *controller_->deviceAgent();
    const QString text = result == 2 ? canceled : agent.outcomeText(failed);
    // Cancelled, or the device's answer was lost: nothing is known to have failed.
    const bool warning = result == 2 || agent.unanswered();
    // Result 2 gives plain label text and a warning box without details. Result 1 gives an amber
    // label and a warning box when the answer was lost, otherwise a red label and an error box,
    // both with the agent's reason.
    if (result == 2) {
        showStatus(text);
    } else {
        status_->setStyleSheet(warning ? "QLabel { color: #E8B04A; }" : "QLabel { color: red; }");
        showFailureLabel(*status_, text, QString::fromStdString(agent.failureReason()));
    }
    MessageBoxPrompt prompt;
    prompt.icon = warning ? QMessageBox::Warning : QMessageBox::Critical;
    prompt.title = warning ? tr("Warning") : tr("Error");
    prompt.text = text;
    prompt.parent = this;
    if (result != 2)
        prompt.detailedText = QString::fromStdString(agent.failureReason());
    PromptRunner::current().askMessageBox(prompt);
}

void VexelCfgBatchUploadForm::showStatus(const QString& text)
{
    // Undoes the colour that report() may have left, so a new attempt does not start in red or
    // amber.
    status_->setStyleSheet({});
    status_->setText(text);
    status_->setToolTip({});
}

void VexelCfgBatchUploadForm::onBtnCancelClicked()
{
    // The widgets change when the result signal arrives, not here.
    controller_->deviceAgent()->cancel();
}

void VexelCfgBatchUploadForm::onBtnCloseClicked()
{
    controller_->close();
}

void VexelCfgBatchUploadForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The window's own close takes the same route as the two close buttons.
    controller_->close();
}

void VexelCfgBatchUploadForm::setBusy(bool busy)
{
    // File and address are locked so that neither can change between confirming the host and
    // uploading.
    fileButton_->setEnabled(!busy);
    addressEdit_->setEnabled(!busy);
    uploadButton_->setEnabled(!busy);
    cancelButton_->setEnabled(busy);
}

void VexelCfgBatchUploadForm::endAttempt()
{
    setBusy(false);
    // Has no effect after report(), which has stopped the timer already; after a success the timer
    // stops here.
    stopElapsedTimer();
    elapsed_->clear();
}

void VexelCfgBatchUploadForm::startElapsedTimer()
{
    // A second start would otherwise overwrite timerId_ and leave the first timer running.
    stopElapsedTimer();
    elapsed_->clear();
    startMs_ = controller_->timing().clock();
    timerId_ = startTimer(controller_->timing().elapsedTickMs);
    // Shows the starting value without waiting for the first tick.
    showElapsed();
}

void VexelCfgBatchUploadForm::stopElapsedTimer()
{
    if (timerId_ != 0)
        killTimer(timerId_);
    // 0 marks that no timer runs, which makes repeated stops harmless.
    timerId_ = 0;
}

void VexelCfgBatchUploadForm::showElapsed()
{
    // Qualified because the member elapsedText() hides the free function of that name.
    elapsed_->setText(pilot_deck::elapsedText(controller_->timing().clock() - startMs_));
}

void VexelCfgBatchUploadForm::timerEvent(QTimerEvent* event)
{
    // Qt's timer ids are non-zero, so nothing matches once timerId_ is 0.
    if (event->timerId() == timerId_)
        showElapsed();
}

} // namespace vemo::kairon::pilot_deck
