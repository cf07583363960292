/*
 * Fills one panel with a configuration document, either in two agent steps (host check, then
 * download) or from a file chosen by the user. Each route ends in setConfiguration, whose signal
 * makes the owner compare again and call showComparison to draw the text. Device results arrive
 * queued and are matched against serial_, which abandonRequest raises to make older ones void. The
 * visibility of the Connect button doubles as the record of the current mode.
 */
#include "vexel_cfg_tool/forms/vexel_cfg_compared_item_widget.h"

#include "vexel_cfg_tool/agent/vexel_cfg_device_agent.h"
#include "vexel_cfg_tool/compare/config_compare_html.h"
#include "vexel_cfg_tool/helpers/json_file.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"
#include "vexel_cfg_tool/tool/json_file_failure.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"
#include "host_api/widgets/prompt_runner.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

VexelCfgComparedItemWidget::VexelCfgComparedItemWidget(boost::shared_ptr<VexelCfgToolCtrl> controller,
                                                       bool deviceMode, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)),
      hostEdit_(new QLineEdit(controller_->defaultDeviceAddress(), this)), pathEdit_(new QLineEdit(this)),
      connect_(new QPushButton(tr("Connect"), this)), load_(new QPushButton(tr("Load from file"), this)),
      switch_(new QPushButton(tr("Switch"), this)), browser_(new QTextBrowser(this))
{
    setFixedSize(500, 600);
    pathEdit_->setReadOnly(true);
    pathEdit_->hide();
    load_->hide();
    // No link in a document leads anywhere.
    browser_->setOpenLinks(false);
    auto* row = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{hostEdit_, pathEdit_, connect_, load_, switch_})
        row->addWidget(widget);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(browser_);
    connect(connect_, &QPushButton::clicked, this, &VexelCfgComparedItemWidget::onBtnConnectClicked_);
    connect(load_, &QPushButton::clicked, this, &VexelCfgComparedItemWidget::onBtnLoadFileClicked_);
    connect(switch_, &QPushButton::clicked, this, &VexelCfgComparedItemWidget::onBtnSwitchClicked_);
    // The device controls are visible by default and the file controls were hidden above, so only
    // a side starting with a file swaps them.
    if (!deviceMode) {
        hostEdit_->hide();
        connect_->hide();
        pathEdit_->show();
        load_->show();
    }
}

bool VexelCfgComparedItemWidget::deviceMode() const
{
    // isHidden reads the button's own flag, so the answer is right even before the window is
    // shown, when isVisible would still be false.
    return !connect_->isHidden();
}

void VexelCfgComparedItemWidget::showComparison(const Json::Value& comparison, bool isLeft)
{
    browser_->setHtml(renderComparedSide(comparison, configuration_, isLeft));
}

void VexelCfgComparedItemWidget::abandonRequest()
{
    // Disconnecting stops later emissions, but a call already queued still arrives. Raising the
    // serial voids it: a result captured under 3 no longer matches once serial_ is 4.
    ++serial_;
    QObject::disconnect(pending_);
    connect_->setEnabled(true);
}

void VexelCfgComparedItemWidget::onBtnConnectClicked_()
{
    // This comes first so that the serial captured below is new, and results of this side's
    // earlier request no longer match it.
    abandonRequest();
    emit signalRequestStarting();
    VexelCfgDeviceAgent* agent = controller_->deviceAgent();
    // The replaced request reports before this side listens.
    agent->finishRequest();
    const int serial = serial_;
    // Listening starts before getHostInfo is called, so a result emitted at once is not missed.
    // The queued connection runs the handler from the event loop, not inside the agent's emit.
    pending_ = connect(agent, &VexelCfgDeviceAgent::signalResultGetHostInfo, this,
                       [this, serial](int result, const QString& host) {
                           if (serial == serial_)
                               onSigResultGetHostInfo_(result, host);
                       }, Qt::QueuedConnection);
    // Connect stays disabled until the host result arrives or abandonRequest runs.
    connect_->setEnabled(false);
    agent->getHostInfo(this, hostEdit_->text(), false);
}

// Code 0 goes on to the download and 1 shows a failure; another code ends the request without a
// message.
void VexelCfgComparedItemWidget::onSigResultGetHostInfo_(int iRes, const QString& host)
{
    QObject::disconnect(pending_);
    connect_->setEnabled(true);
    if (iRes == 0) {
        VexelCfgDeviceAgent* agent = controller_->deviceAgent();
        // The download keeps the serial of the host check, so abandoning the request between the
        // two steps voids the second as well.
        const int serial = serial_;
        pending_ = connect(agent, &VexelCfgDeviceAgent::signalResultGetConfig, this,
                           [this, serial](int result, const Json::Value& configuration) {
                               if (serial == serial_)
                                   onSigResultGetConfig_(result, configuration);
                           }, Qt::QueuedConnection);
        agent->getConfig(this, false);
    } else if (iRes == 1) {
        showAgentFailure(tr("Failed to get vexel host info (%1).").arg(host));
    }
}

// Only code 0 replaces the document; after a failure the panel keeps the one it had.
void VexelCfgComparedItemWidget::onSigResultGetConfig_(int iRes, const Json::Value& jsnCfg)
{
    QObject::disconnect(pending_);
    connect_->setEnabled(true);
    if (iRes == 0) {
        setConfiguration(jsnCfg);
    } else if (iRes == 1) {
        // This result carries no address, and the edit may have been changed since the request, so
        // the agent is asked for the host.
        const QString host = QString::fromStdString(controller_->deviceAgent()->host());
        showAgentFailure(tr("Failed to get config from device (%1).").arg(host));
    }
}

void VexelCfgComparedItemWidget::showAgentFailure(const QString& text)
{
    const VexelCfgDeviceAgent& agent = *controller_->deviceAgent();
    const QString details = QString::fromStdString(agent.failureReason());
    // A request without an answer gets a warning box, other failures a critical one.
    if (agent.unanswered())
        showWarningMessage(this, tr("Warning"), agent.outcomeText(text), details);
    else
        showCriticalMessage(this, tr("Warning"), agent.outcomeText(text), details);
}

void VexelCfgComparedItemWidget::onBtnLoadFileClicked_()
{
    const QString filter = vexelToolFileFilter() + ";;" + tr("Json File (*.*)");
    const QString chosen = PromptRunner::current().chooseOpenFile(homeFilePrompt(this, tr("Load from file"), filter)).path;
    // A canceled dialog leaves the path and the document untouched.
    if (chosen.isEmpty())
        return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    pathEdit_->clear();
    load_->setEnabled(false);
    Json::Value configuration;
    const FailureText failure = readFile(path, configuration);
    load_->setEnabled(true);
    if (!failure.sentence.isEmpty()) {
        showCriticalMessage(this, tr("Error"), failure.sentence, failure.details);
        return;
    }
    pathEdit_->setText(path);
    setConfiguration(std::move(configuration));
}

// The file name's ending selects the reader, and the match is case-sensitive. The caller passes a
// null value, which the tool file branch turns into an object by adding members.
FailureText VexelCfgComparedItemWidget::readFile(const QString& path, Json::Value& configuration) const
{
    JsonFileProblem problem = JsonFileProblem::none;
    if (path.endsWith(vexelToolFileExtension)) {
        VexelCfgUiHelper& helper = *controller_->uiHelper();
        const QString error = helper.loadFromToolFile(path, &problem);
        if (!error.isEmpty())
            return vexelFileFailure(error, problem, path);
        // loadFromToolFile leaves its result in the controller's helper, so both parts are copied
        // out here, under base.user and kairond, to form one document.
        configuration["base"]["user"] = helper.baseUserCfg;
        configuration["kairond"] = helper.kaironCustomizedCfg;
        return {};
    }
    QString error;
    if (readJsonFile(error, configuration, path, &problem))
        return {};
    // These three kinds mean that the content was never read. A file of 70 MiB, above the 64 MiB
    // limit, is thus worded as not opened, while one with broken JSON is worded as not loaded.
    const bool unopened = problem == JsonFileProblem::cannotOpen || problem == JsonFileProblem::notAFile ||
                          problem == JsonFileProblem::tooLarge;
    return vexelFileFailure(unopened ? tr("failed to open file") : tr("failed to load json file"), error, problem,
                            path);
}

void VexelCfgComparedItemWidget::onBtnSwitchClicked_()
{
    // The mode is read before the visibility changes, because deviceMode looks at the button that
    // is toggled below.
    const bool toFile = deviceMode();
    abandonRequest();
    connect_->setVisible(!toFile);
    hostEdit_->setVisible(!toFile);
    load_->setVisible(toFile);
    pathEdit_->clear();
    pathEdit_->setVisible(toFile);
    // A null document clears the panel and makes the owner compare again, so the other side's
    // colours follow too.
    setConfiguration(Json::Value());
}

void VexelCfgComparedItemWidget::setConfiguration(Json::Value configuration)
{
    // The document is stored before the signal, since the owner's slot reads it back through
    // configuration() during the emit.
    configuration_ = std::move(configuration);
    emit signalConfigValueChanged();
}

} // namespace vemo::kairon::pilot_deck
