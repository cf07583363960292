// The checkable "Recover Localization" button of the "SLAM" tab: checking it
// pushes a rectangle workmode over the others, unchecking removes it; the
// workmode unchecks it whenever it leaves the stack. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"

namespace vemo::kairon::pilot_deck {

class RelocationPlugin;

class RecoverLocalizationCmd : public CheckableMenuCommandBase<RecoverLocalizationCmd> {
public:
    static constexpr const char* commandId = "pilotdeck.plugin.relocation.recover_localization";

    explicit RecoverLocalizationCmd(const boost::shared_ptr<RelocationPlugin>& owner);

    std::string getId() override { return commandId; }
    std::string getName() override { return "Recover Localization"; }
    bool isInMenu() override { return true; }
    std::string getCategory() override { return "SLAM"; }
    int getMenuOrder() override { return 11; }
    std::string getIcon(const std::string&) override { return "res/images/icons/recover_localization.png"; }
    // Every key gives the button text.
    std::string getText(const std::string& key) override;
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;

private:
    boost::shared_ptr<RelocationPlugin> plugin();
};

} // namespace vemo::kairon::pilot_deck
