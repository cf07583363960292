/*
 * Supplies the fixed ID, name, category, icon path and translated label the host asks for, and
 * forwards a click to the plug-in object. The command adds no state, so the choice between
 * starting a run and raising the open one is made in openTool.
 */
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_cmd.h"

#include "vexel_cfg_tool/plugin/vexel_cfg_tool_plugin.h"

#include <QObject>

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

VexelCfgToolCmd::VexelCfgToolCmd(const boost::shared_ptr<VexelCfgToolPlugin>& owner)
    : UncheckableMenuCommandBase<VexelCfgToolCmd>(owner)
{
}

std::string VexelCfgToolCmd::getId()
{
    return "pilotdeck.plugin.vexel_cfg_tool.vexel_cfg_tool";
}

std::string VexelCfgToolCmd::getName()
{
    return "Quorbel Config Tool";
}

std::string VexelCfgToolCmd::getCategory()
{
    return "File";
}

std::string VexelCfgToolCmd::getIcon(const std::string&)
{
    return "res/images/icons/vexel_cfg_tool.png";
}

std::string VexelCfgToolCmd::getText(const std::string&)
{
    return QObject::tr("Quorbel\nConfig Tool").toStdString();
}

int VexelCfgToolCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    // The constructor takes only the tool's plug-in object as owner.
    boost::static_pointer_cast<VexelCfgToolPlugin>(getPlugin())->openTool();
    // openTool returns nothing, so this is 0 even when the metadata load failed and no window
    // opened.
    return 0;
}

} // namespace vemo::kairon::pilot_deck
