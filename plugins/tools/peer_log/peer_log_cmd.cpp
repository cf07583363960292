/*
 * Passes the menu button's questions and clicks on to the plug-in that owns it, which knows the
 * robot's controller and keeps the viewer.
 */
#include "tools/peer_log/peer_log_cmd.h"

#include "tools/peer_log/peer_log_plugin.h"

#include <QCoreApplication>

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck::log_view {

PeerLogCmd::PeerLogCmd(const boost::shared_ptr<PeerLogPlugin>& owner) : UncheckableMenuCommandBase<PeerLogCmd>(owner) {}

std::string PeerLogCmd::getText(const std::string&)
{
    return QCoreApplication::translate("PeerLogCmd", "Peer\nLog").toStdString();
}

bool PeerLogCmd::isEnabled()
{
    return static_cast<bool>(plugin()->getRobotController());
}

int PeerLogCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    return plugin()->showViewer();
}

boost::shared_ptr<PeerLogPlugin> PeerLogCmd::plugin()
{
    // The static cast holds because the constructor accepts no owner but a PeerLogPlugin.
    return boost::static_pointer_cast<PeerLogPlugin>(getPlugin());
}

} // namespace vemo::kairon::pilot_deck::log_view
