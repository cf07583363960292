/*
 * Runs the audit log tool: it registers the menu command, owns the form until a dock takes it
 * over, and fetches the records from the selected robot. Services are looked up at each use, and a
 * missing one is treated as nothing to do or as a failure to report. A fetch waits on the
 * controller's future, then either stores the records in fetched_ or returns a sentence with
 * details for the user.
 */
#include "tools/audit_log/audit_log_plugin.h"

#include "host_api/commands/i_command_manager.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/robot_answering_agent.h"
#include "robot_platforms/sdk_exceptions.h"
#include "host_api/robots/i_robot_manager.h"
#include "tools/audit_log/audit_log_cmd.h"
#include "tools/audit_log/nrvn_audit_log_form.h"
#include "host_api/workspace/i_pilot_deck_main.h"
#include "host_api/workspace/i_workspace.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <exception>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

// Rounds while the robot stays connected, up to about the controller's own time-out.
const plugin::WaitRounds auditFetchRounds{100, std::chrono::milliseconds(150)};

} // namespace

AuditLogPluginSignalAgent::AuditLogPluginSignalAgent(AuditLogPlugin* plugin) : plugin_(plugin)
{
    // Queued, so the form is deleted from the event loop after the emitting code has returned. A
    // direct call could destroy the form while its own code is still running.
    connect(this, &AuditLogPluginSignalAgent::signalAfterAuditLogFormClose, this,
            &AuditLogPluginSignalAgent::afterAuditLogFormClose, Qt::QueuedConnection);
}

void AuditLogPluginSignalAgent::afterAuditLogFormClose()
{
    // The raw pointer holds because the plug-in owns this agent, and Qt drops queued calls to a
    // destroyed receiver.
    plugin_->deleteForm();
}

AuditLogPlugin::AuditLogPlugin()
    : PluginLifecycle("pilotdeck.plugin.audit_log", "Kairon Audit Log"),
      signalAgent_(this), waitPolicy_(std::make_shared<plugin::RobotWaitPolicy>())
{
}

AuditLogPlugin::~AuditLogPlugin()
{
    delete form_.data();
}

std::shared_ptr<robot_platforms::kairon::ctrl::Controller> AuditLogPlugin::getRobotController() const
{
    const auto manager = findService<IRobotManager>();
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    return robot ? robot->getController() : nullptr;
}

boost::shared_ptr<IPilotDeckMain> AuditLogPlugin::getPilotDeckMain() const
{
    return findService<IPilotDeckMain>();
}

bool AuditLogPlugin::hasWorkspace() const
{
    return static_cast<bool>(findService<IWorkspace>());
}

NrvnAuditLogForm* AuditLogPlugin::form() const
{
    return form_.data();
}

void AuditLogPlugin::onInitialize()
{
    // shared_from_this needs a shared owner to exist already, so the command cannot be made in the
    // constructor.
    command_ = boost::make_shared<AuditLogCmd>(shared_from_this());
    addService(command_);
    // The step keeps its own copy of the command, so it can still name it after onFinalize has
    // reset command_.
    addUndoStep("command", [this, command = command_] {
        if (const auto manager = findService<ICommandManager>()) manager->removeCommand(command);
    });
}

void AuditLogPlugin::onFinalize()
{
    deleteForm();
    fetched_.clear();
    command_.reset();
}

void AuditLogPlugin::showForm()
{
    const auto main = getPilotDeckMain();
    if (!main) return;
    if (!form_) {
        form_ = new NrvnAuditLogForm(shared_from_this());
        // A new dock is shown: toggling it now would hide it again at the first click.
        main->addDockWidget(form_, QObject::tr("Audit Log").toStdString(), 2, 125, 75);
        return;
    }
    main->toggleDockWidget(form_);
}

// An empty result means success, with the records in fetched_. On failure fetched_ keeps what it
// held before, since each failing path leaves ahead of the assignment.
std::optional<FailureText> AuditLogPlugin::fetchAuditLogs()
{
    const auto failed = [this](const QString& sentence, const std::string& details = {}) {
        logger().warn("audit log fetch failed: %s%s%s", sentence.toStdString().c_str(), details.empty() ? "" : ": ",
                      details.c_str());
        return FailureText{sentence, QString::fromStdString(details)};
    };
    const auto controller = getRobotController();
    if (!controller) return failed(NrvnAuditLogForm::tr("failed to get data: no robot connected"));
    const auto manager = findService<IRobotManager>();
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    // Read before the wait, so the message names the robot selected at the start even if the
    // selection changes meanwhile.
    const QString name = robot ? QString::fromStdString(robot->getName()) : QString();
    // The sentence, then the robot it was asked of.
    const auto failedOn = [&](const QString& sentence, const std::string& details = {}) {
        return failed(NrvnAuditLogForm::tr("%1\nRobot: %2").arg(sentence, name), details);
    };
    const auto future = controller->getOperationAuditLogs();
    // 100 rounds of 150 ms limit the wait to about 15 seconds; losing the connection ends it
    // sooner.
    const auto outcome =
        waitPolicy_->wait(future, auditFetchRounds, [controller] { return controller->isConnected(); });
    // A robot that stopped answering is why the wait failed, not what the link shows by then.
    const auto answering = [&controller] { return controller->getAnsweringAgent()->answering(); };
    // Replaces the given sentence when the link was dropped for want of answers, and otherwise
    // returns it unchanged.
    const auto orDropped = [&](const QString& sentence) {
        if (answering() != RobotAnsweringAgent::Answering::linkDropped) return sentence;
        return NrvnAuditLogForm::tr("failed to get data: the robot stopped answering and its connection was dropped");
    };
    if (outcome == plugin::WaitOutcome::timedOut) {
        // Silence picks between two sentences, and orDropped can still override either, so a
        // dropped link takes precedence over both.
        const bool silent = answering() == RobotAnsweringAgent::Answering::notAnswering;
        return failedOn(orDropped(silent ? NrvnAuditLogForm::tr("failed to get data: the robot is not answering")
                                         : NrvnAuditLogForm::tr("failed to get data: request timed out")));
    }
    if (outcome == plugin::WaitOutcome::abandoned)
        return failedOn(orDropped(NrvnAuditLogForm::tr("failed to get data: no robot connected")));
    try {
        // get() rethrows an error stored in the future, which is how the robot's failures reach
        // the handlers below.
        fetched_ = future.get();
        return std::nullopt;
    } catch (const robot_platforms::UnsupportedCommandException& e) {
        // Has to stand ahead of the std::exception handler to be sure of its own sentence. It is
        // also the one failure after the wait that does not go through orDropped.
        return failedOn(NrvnAuditLogForm::tr("failed to get data: unsupported command"), e.message());
    } catch (const std::exception& e) {
        // The robot's own message is for the details; the box says what kind of failure it was.
        const FailureText reason = failureText(e);
        return failedOn(orDropped(NrvnAuditLogForm::tr("failed to get data: %1").arg(reason.sentence)),
                        reason.details.toStdString());
    }
}

void AuditLogPlugin::deleteForm()
{
    if (!form_) return;
    // Once docked the form belongs to its dock: closing the dock deletes both.
    if (const auto main = getPilotDeckMain()) main->closeDockWidget(form_);
    // Reached with or without a main window. If the dock has already deleted the form, form_ must
    // read null here, so it has to be a pointer that clears itself; deleting null does nothing.
    delete form_.data();
}

} // namespace vemo::kairon::pilot_deck::log_view
