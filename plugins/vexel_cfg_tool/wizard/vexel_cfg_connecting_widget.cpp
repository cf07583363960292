/*
 * Runs two device requests in turn, host info and then configuration, while showing a status and
 * the elapsed time. start connects the first result slot and sends the request; success there
 * connects the second slot and asks for the configuration, which the UI helper then loads.
 * pending_ holds the connection now awaited, and each result slot drops it first. The timer runs
 * across both requests, and the cancel button takes a running timer to mean that a request is
 * open. Outcomes leave through finished, with success set only after the configuration has loaded.
 */
#include "vexel_cfg_tool/wizard/vexel_cfg_connecting_widget.h"

#include "vexel_cfg_tool/agent/vexel_cfg_device_agent.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_timing.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"
#include "host_api/widgets/prompt_runner.h"

#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

VexelCfgConnectingWidget::VexelCfgConnectingWidget(boost::shared_ptr<VexelCfgToolCtrl> controller, QWidget* parent)
    : VexelCfgStepWidget(parent), controller_(std::move(controller)), status_(new QLabel(this)),
      elapsed_(new QLabel(tr("%1 s").arg(0), this))
{
    setObjectName("VexelCfgConnectingWidget");
    // A long result wraps inside the page instead of widening it past the screen.
    QSizePolicy policy = status_->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    status_->setSizePolicy(policy);
    status_->setWordWrap(true);
    showStatus(tr("Getting info of \n%1").arg(controller_->defaultDeviceAddress()));
    status_->setAlignment(Qt::AlignCenter);
    elapsed_->setAlignment(Qt::AlignCenter);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("cancelButton");
    cancel->setMinimumSize(120, 44);
    connect(cancel, &QPushButton::clicked, this, &VexelCfgConnectingWidget::onBtnCancelClicked_);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(status_);
    layout->addWidget(elapsed_);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    layout->addStretch();
}

QString VexelCfgConnectingWidget::statusText() const
{
    return status_->text();
}

QString VexelCfgConnectingWidget::elapsedText() const
{
    return elapsed_->text();
}

void VexelCfgConnectingWidget::start(const QString& host)
{
    VexelCfgDeviceAgent* agent = controller_->deviceAgent();
    // A repeated start would otherwise leave the earlier connection in place, and one result could
    // run the slot twice.
    QObject::disconnect(pending_);
    // Connected before the request is sent, so an early result is not missed. Being queued, the
    // slot runs from the event loop and not inside the agent's emit.
    pending_ = connect(agent, &VexelCfgDeviceAgent::signalResultGetHostInfo, this,
                       &VexelCfgConnectingWidget::onSigResultGetHostInfo_, Qt::QueuedConnection);
    showStatus(tr("Getting info of \n%1").arg(host));
    stopTimer();
    startMs_ = controller_->timing().clock();
    timerId_ = startTimer(controller_->timing().elapsedTickMs);
    showElapsed();
    agent->getHostInfo(this, host, false);
}

void VexelCfgConnectingWidget::showElapsed()
{
    // The qualification is needed because the member elapsedText, which takes no argument, hides
    // the free function of that name.
    elapsed_->setText(pilot_deck::elapsedText(controller_->timing().clock() - startMs_));
}

void VexelCfgConnectingWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timerId_)
        showElapsed();
}

void VexelCfgConnectingWidget::onSigResultGetHostInfo_(int result, const QString& host)
{
    QObject::disconnect(pending_);
    VexelCfgDeviceAgent* agent = controller_->deviceAgent();
    agent->hideProgress();
    // Result 1 is reported in a box; another non-zero result, such as the 2 of a cancel, ends the
    // step without one. On success the timer goes on for the second request.
    if (result != 0) {
        stopTimer();
        if (result == 1)
            showFailure(host);
        end();
        return;
    }
    // Kept for later messages, as the configuration result carries no host.
    host_ = host;
    pending_ = connect(agent, &VexelCfgDeviceAgent::signalResultGetConfig, this,
                       &VexelCfgConnectingWidget::onSigResultGetConfig_, Qt::QueuedConnection);
    showStatus(tr("Getting config from \n%1").arg(host));
    agent->getConfig(this, false);
}

void VexelCfgConnectingWidget::onSigResultGetConfig_(int result, const Json::Value& configuration)
{
    QObject::disconnect(pending_);
    // The wait is over: neither the time nor the step goes on behind a box.
    stopTimer();
    if (result != 0) {
        if (result == 1)
            showFailure(host_);
        end();
        return;
    }
    controller_->deviceAgent()->hideProgress();
    // An empty string means that the configuration was loaded; other text is the error to show.
    const QString error = controller_->uiHelper()->loadFromDevice(configuration);
    if (error.isEmpty())
        success = true;
    else
        showLoadFailure(tr("Error"), tr("%1\nDevice: %2").arg(error, host_));
    end();
}

void VexelCfgConnectingWidget::onBtnCancelClicked_()
{
    // The running request then ends with result 2 and ends the step.
    if (timerRunning())
        controller_->deviceAgent()->cancel();
    else
        emit finished();
}

void VexelCfgConnectingWidget::showFailure(const QString& host)
{
    const VexelCfgDeviceAgent& agent = *controller_->deviceAgent();
    MessageBoxPrompt prompt;
    // A device that did not answer in time has not failed: try again.
    prompt.icon = agent.unanswered() ? QMessageBox::Warning : QMessageBox::Critical;
    prompt.title = agent.unanswered() ? tr("Warning") : tr("Error");
    prompt.text = agent.outcomeText(tr("Failed."));
    prompt.detailedText = host + ": " + QString::fromStdString(agent.failureReason());
    prompt.parent = this;
    // Set before the box is asked for, so the page already shows the same result behind it.
    showStatus(prompt.text);
    PromptRunner::current().askMessageBox(prompt);
}

void VexelCfgConnectingWidget::showLoadFailure(const QString& title, const QString& text)
{
    showStatus(text);
    showCriticalMessage(this, title, text);
}

void VexelCfgConnectingWidget::showStatus(const QString& text)
{
    status_->setText(text);
    // A word wider than the page (a long address) still shows cut.
    status_->setToolTip(text);
}

void VexelCfgConnectingWidget::stopTimer()
{
    if (timerId_ != 0)
        killTimer(timerId_);
    // Zero marks that no timer runs, so a second call does nothing, as when end follows a result
    // slot that has already stopped it.
    timerId_ = 0;
}

void VexelCfgConnectingWidget::end()
{
    stopTimer();
    emit finished();
}

} // namespace vemo::kairon::pilot_deck
