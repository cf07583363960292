// Stands in for the command manager: journals every call ("addCommand <id>",
// "reloadCommands", "updateCommands", "rebuildCategoryTabs",
// "removeAllCommands", "removeCommand <id>", "command <id>") and keeps the
// added commands, so command(id) finds them. No buttons. GUI thread.
#pragma once

#include "host_api/commands/i_command_manager.h"
#include "context/base_service.h"

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class RecordingCommandManager : public context::BaseService<RecordingCommandManager>, public ICommandManager {
public:
    RecordingCommandManager();

    const std::vector<std::string>& journal() const { return journal_; }

    void addCommand(boost::shared_ptr<ICommand> command) override;
    void reloadCommands() override { journal_.push_back("reloadCommands"); }
    void updateCommands() override { journal_.push_back("updateCommands"); }
    void rebuildCategoryTabs() override { journal_.push_back("rebuildCategoryTabs"); }
    void removeAllCommands() override;
    void removeCommand(boost::shared_ptr<ICommand> command) override;
    boost::shared_ptr<ICommand> command(const std::string& id) override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    std::vector<std::string> journal_;
    std::vector<boost::shared_ptr<ICommand>> commands_;
};

} // namespace vemo::kairon::pilot_deck::test
