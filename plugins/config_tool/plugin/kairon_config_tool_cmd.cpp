/*
 * Gives the host the identity, texts and icon path of the menu command and passes a click on to
 * the plug-in that owns it. The key given to the icon getter is ignored.
 */
#include "config_tool/plugin/kairon_config_tool_cmd.h"

#include "config_tool/plugin/config_tool_plugin.h"

#include <QObject>

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

KaironConfigToolCmd::KaironConfigToolCmd(const boost::shared_ptr<ConfigToolPlugin>& owner)
    : UncheckableMenuCommandBase<KaironConfigToolCmd>(owner)
{
}

std::string KaironConfigToolCmd::getId()
{
    return "pilotdeck.plugin.config_tool.kairon_config_tool";
}

std::string KaironConfigToolCmd::getName()
{
    return "Kairon Config Tool";
}

std::string KaironConfigToolCmd::getCategory()
{
    return "File";
}

std::string KaironConfigToolCmd::getIcon(const std::string&)
{
    return "res/images/icons/kairon_config_tool.png";
}

std::string KaironConfigToolCmd::getText(const std::string&)
{
    // Translated on each call, so the text follows the translator installed at that time. The line
    // break is part of the source text a translation is looked up by.
    return QObject::tr("Kairon\nConfig Tool").toStdString();
}

int KaironConfigToolCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    // The constructor takes only the configuration tool as owner.
    boost::static_pointer_cast<ConfigToolPlugin>(getPlugin())->showConfigToolForm();
    return 0;
}

} // namespace vemo::kairon::pilot_deck
