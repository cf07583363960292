/*
 * A checkable menu command that switches the localization recovery workmode on and off. Its own
 * check mark decides the direction: the first execute sets it and pushes a new workmode, the next
 * clears it and removes the workmode by its id, so no pointer to the workmode is kept here. Both
 * need a workspace, which is asked of the plug-in anew on each call.
 */
#include "tools/relocation/recover_localization_cmd.h"

#include "tools/relocation/recover_localization_workmode.h"
#include "tools/relocation/relocation_plugin.h"
#include "host_api/workspace/i_workspace.h"

#include <QCoreApplication>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

RecoverLocalizationCmd::RecoverLocalizationCmd(const boost::shared_ptr<RelocationPlugin>& owner)
    : CheckableMenuCommandBase<RecoverLocalizationCmd>(owner)
{
}

std::string RecoverLocalizationCmd::getText(const std::string&)
{
    // Translated on each call, so the text follows the translator installed at that time.
    return QCoreApplication::translate("RecoverLocalizationCmd", "Recover\nLocalization").toStdString();
}

bool RecoverLocalizationCmd::isEnabled()
{
    return static_cast<bool>(plugin()->getWorkspace());
}

int RecoverLocalizationCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto workspace = plugin()->getWorkspace();
    // Leaves before the check mark changes, so a failed execute does not show the workmode as on.
    if (!workspace) return 1;
    if (isChecked()) {
        setChecked(false);
        workspace->removeWorkmode(RecoverLocalizationWorkmode::workmodeId);
    } else {
        setChecked(true);
        // Over whatever is active: the other workmodes stay below it.
        workspace->pushWorkmode(boost::make_shared<RecoverLocalizationWorkmode>(plugin()));
    }
    return 0;
}

// The constructor takes only the relocation plug-in as owner.
boost::shared_ptr<RelocationPlugin> RecoverLocalizationCmd::plugin()
{
    // Not checked at run time: an owner of another type would be undefined behaviour.
    return boost::static_pointer_cast<RelocationPlugin>(getPlugin());
}

} // namespace vemo::kairon::pilot_deck
