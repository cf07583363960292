// A command whose answers come from a script (its State, changeable between
// frames) and which journals what is done to it ("execute history",
// "execute none", "onPressed 1 1", "onReleased 1 0", "setChecked 1") and
// counts every call by name ("isChecked", "getText", "getText tooltip", ...). A call named in
// throwFrom throws std::runtime_error. For command manager, button and plug-in
// tests. GUI thread.
#pragma once

#include "host_api/commands/i_command.h"
#include "context/base_service.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class RecordingCommand : public context::BaseService<RecordingCommand>, public ICommand {
public:
    struct State {
        std::string id;
        boost::shared_ptr<plugin::IPlugin> plugin;
        bool inMenu = true;
        std::string category = "File";
        int menuOrder = 100;
        bool onMap = false;
        int mapGroup = 255;
        int mapOrder = 255;
        int buttonFlags = 0;
        bool checked = false;
        bool enabled = true;
        std::string icon;
        std::string text;
        std::string tooltip;
        int autoRepeatDelay = 300;
        int autoRepeatInterval = 300;
    };

    static boost::shared_ptr<RecordingCommand> create(State state);
    explicit RecordingCommand(State state);

    State& state() { return state_; }
    const std::vector<std::string>& journal() const { return journal_; }
    int calls(const std::string& name) const;
    void resetCalls() { calls_.clear(); }
    std::set<std::string>& throwFrom() { return throwing_; }

    boost::shared_ptr<plugin::IPlugin> getPlugin() override;
    std::string getId() override;
    std::string getName() override;
    bool isInMenu() override;
    std::string getCategory() override;
    int getMenuOrder() override;
    bool isOnMap() override;
    int getMapGroup() override;
    int getMapOrder() override;
    int getButtonFlags() override;
    bool isChecked() override;
    void setChecked(const bool& checked) override;
    std::string getIcon(const std::string& key) override;
    std::string getText(const std::string& key) override;
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;
    int getAutoRepeatDelay() override;
    int getAutoRepeatInterval() override;
    void onPressed(const CommandButtonEvent& event) override;
    void onReleased(const CommandButtonEvent& event) override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    void count(const char* name);

    State state_;
    std::vector<std::string> journal_;
    std::map<std::string, int> calls_;
    std::set<std::string> throwing_;
};

} // namespace vemo::kairon::pilot_deck::test
