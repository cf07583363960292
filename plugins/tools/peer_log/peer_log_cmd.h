// The "Peer Log" button of the "Debug" tab: docks the viewer at the first
// click, then shows or hides its dock. Enabled while the selected robot has a
// controller. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogPlugin;

class PeerLogCmd : public UncheckableMenuCommandBase<PeerLogCmd> {
public:
    static constexpr const char* commandId = "pilotdeck.plugin.peer_log.peer_log";

    explicit PeerLogCmd(const boost::shared_ptr<PeerLogPlugin>& owner);

    std::string getId() override { return commandId; }
    std::string getName() override { return "Peer Log"; }
    bool isInMenu() override { return true; }
    std::string getCategory() override { return "Debug"; }
    int getMenuOrder() override { return 15; }
    std::string getIcon(const std::string&) override { return "res/images/icons/peer_log.png"; }
    std::string getText(const std::string& key) override;
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;

private:
    boost::shared_ptr<PeerLogPlugin> plugin();
};

} // namespace vemo::kairon::pilot_deck::log_view
