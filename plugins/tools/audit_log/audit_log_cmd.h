// The "Audit Log" button of the "Debug" tab: docks the audit form at the first
// click, then shows or hides its dock. Enabled while the selected robot has a
// controller; does nothing before a robot was connected (no workspace). GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"

namespace vemo::kairon::pilot_deck::log_view {

class AuditLogPlugin;

class AuditLogCmd : public UncheckableMenuCommandBase<AuditLogCmd> {
public:
    static constexpr const char* commandId = "pilotdeck.plugin.audit_log.audit_log";

    explicit AuditLogCmd(const boost::shared_ptr<AuditLogPlugin>& owner);

    std::string getId() override { return commandId; }
    std::string getName() override { return "Audit Log"; }
    bool isInMenu() override { return true; }
    std::string getCategory() override { return "Debug"; }
    int getMenuOrder() override { return 14; }
    std::string getIcon(const std::string&) override { return "res/images/icons/audit_log.png"; }
    std::string getText(const std::string& key) override;
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;

private:
    boost::shared_ptr<AuditLogPlugin> plugin();
};

} // namespace vemo::kairon::pilot_deck::log_view
