// The button of the configuration tool in the host's "File" tab: always
// enabled, with or without a robot; a click opens the editor. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"

namespace vemo::kairon::pilot_deck {

class ConfigToolPlugin;

class KaironConfigToolCmd : public UncheckableMenuCommandBase<KaironConfigToolCmd> {
public:
    explicit KaironConfigToolCmd(const boost::shared_ptr<ConfigToolPlugin>& owner);

    std::string getId() override;
    std::string getName() override;
    bool isInMenu() override { return true; }
    std::string getCategory() override;
    int getMenuOrder() override { return 253; }
    std::string getIcon(const std::string& key) override;
    // Every key gives the button text, translated in the QObject context.
    std::string getText(const std::string& key) override;
    bool isEnabled() override { return true; }
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

} // namespace vemo::kairon::pilot_deck
