// The device configuration tool's button in the host's "File" tab: always
// enabled; a click opens the tool or brings its window forward. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"

namespace vemo::kairon::pilot_deck {

class VexelCfgToolPlugin;

class VexelCfgToolCmd : public UncheckableMenuCommandBase<VexelCfgToolCmd> {
public:
    explicit VexelCfgToolCmd(const boost::shared_ptr<VexelCfgToolPlugin>& owner);

    std::string getId() override;
    std::string getName() override;
    bool isInMenu() override { return true; }
    std::string getCategory() override;
    int getMenuOrder() override { return 252; }
    // Relative to the plug-in's folder.
    std::string getIcon(const std::string& key) override;
    // Every key gives the two-line button text, translated in the global context.
    std::string getText(const std::string& key) override;
    bool isEnabled() override { return true; }
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

} // namespace vemo::kairon::pilot_deck
