/*
 * Connects the menu button to the plug-in: the robot's controller decides whether it is enabled,
 * and a click opens or toggles the form if there is a workspace.
 */
#include "tools/audit_log/audit_log_cmd.h"

#include "tools/audit_log/audit_log_plugin.h"

#include <QCoreApplication>

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck::log_view {

AuditLogCmd::AuditLogCmd(const boost::shared_ptr<AuditLogPlugin>& owner)
    : UncheckableMenuCommandBase<AuditLogCmd>(owner)
{
}

std::string AuditLogCmd::getText(const std::string&)
{
    return QCoreApplication::translate("AuditLogCmd", "Audit\nLog").toStdString();
}

bool AuditLogCmd::isEnabled()
{
    return static_cast<bool>(plugin()->getRobotController());
}

int AuditLogCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    if (plugin()->hasWorkspace()) plugin()->showForm();
    return 0;
}

boost::shared_ptr<AuditLogPlugin> AuditLogCmd::plugin()
{
    // The static cast holds because the constructor accepts no other kind of owner.
    return boost::static_pointer_cast<AuditLogPlugin>(getPlugin());
}

} // namespace vemo::kairon::pilot_deck::log_view
