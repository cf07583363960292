// The audit-log plug-in: the "Audit Log" command docks a form at the bottom
// of the main window that fetches the robot's operation audit log, saves it
// to audit log files and opens such files in further tabs. The fetch waits on
// the GUI thread in bounded rounds while the robot stays connected; a fetch
// that fails on a robot that stopped answering, or whose link the program
// dropped for it, says so. Installs no translator of its own. GUI thread.
#pragma once

#include "framework/plugin_lifecycle.h"
#include "framework/robot_wait_policy.h"
#include "host_api/commands/failure_text.h"
#include "tools/audit_log/audit_log_file.h"
#include "tools/audit_log/audit_log_plugin_signal_agent.h"

#include <QPointer>

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <memory>
#include <optional>

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {
class IPilotDeckMain;
}

namespace vemo::kairon::pilot_deck::log_view {

class AuditLogCmd;
class NrvnAuditLogForm;

class AuditLogPlugin : public plugin::PluginLifecycle<AuditLogPlugin> {
public:
    // Of every audit table.
    static constexpr int rowLimit = 2048;

    AuditLogPlugin();
    ~AuditLogPlugin() override;

    // The selected robot's controller, or empty.
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getRobotController() const;
    boost::shared_ptr<IPilotDeckMain> getPilotDeckMain() const;
    bool hasWorkspace() const;
    AuditLogPluginSignalAgent& signalAgent() { return signalAgent_; }
    const system::util::Logger& log() const { return logger(); }
    void setWaitPolicy(std::shared_ptr<plugin::RobotWaitPolicy> policy) { waitPolicy_ = std::move(policy); }

    // The command's execute: docks the form once, then shows or hides its dock.
    void showForm();
    // Empty until the first execute, and again once the form was closed.
    NrvnAuditLogForm* form() const;
    // The whole log of the robot into the fetched records; nothing on success,
    // otherwise what the box says, with the fetched records unchanged.
    std::optional<FailureText> fetchAuditLogs();
    const AuditRecords& fetchedRecords() const { return fetched_; }
    // Queued after the form's own close.
    void deleteForm();

private:
    void onInitialize() override;
    void onFinalize() override;

    AuditLogPluginSignalAgent signalAgent_;
    boost::shared_ptr<AuditLogCmd> command_;
    std::shared_ptr<plugin::RobotWaitPolicy> waitPolicy_;
    AuditRecords fetched_;
    QPointer<NrvnAuditLogForm> form_;
};

} // namespace vemo::kairon::pilot_deck::log_view
