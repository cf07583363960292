// The four buttons of the "Patrol" tab, in menu order: Start/Stop, Via track,
// Add to List (which pushes the add-to-list workmode) and Clear List. Every
// rule that needs the patrol controller is false, and every execute that needs
// it does nothing, while the plug-in has none. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"

#include <QtGlobal>

#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

class PatrolController;
class RobotPatrolPlugin;

namespace detail {

// What the four share: the tab, the plug-in and its lookups.
template <class Base>
class PatrolCommand : public Base {
public:
    bool isInMenu() override { return true; }
    std::string getCategory() override { return QT_TRANSLATE_NOOP("QObject", "Patrol"); }

protected:
    explicit PatrolCommand(const boost::shared_ptr<RobotPatrolPlugin>& owner);
    RobotPatrolPlugin& plugin();
    // Null without a controller.
    PatrolController* controller();
    // The selected robot has at least one POI.
    bool hasPois();
    bool isPatrolling();
};

} // namespace detail

class ToggleCmd : public detail::PatrolCommand<CheckableMenuCommandBase<ToggleCmd>> {
public:
    static constexpr const char* commandId = "pilotdeck.plugin.patrol.toggle";

    explicit ToggleCmd(const boost::shared_ptr<RobotPatrolPlugin>& owner) : PatrolCommand(owner) {}

    std::string getId() override { return commandId; }
    std::string getName() override { return "toggle status"; }
    int getMenuOrder() override { return 0; }
    // The controller's running flag, also stored.
    bool isChecked() override;
    std::string getIcon(const std::string&) override;
    std::string getText(const std::string&) override;
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

class ViaVtrackCmd : public detail::PatrolCommand<CheckableMenuCommandBase<ViaVtrackCmd>> {
public:
    static constexpr const char* commandId = "pilotdeck.plugin.patrol.via_vtrack";

    explicit ViaVtrackCmd(const boost::shared_ptr<RobotPatrolPlugin>& owner) : PatrolCommand(owner) {}

    std::string getId() override { return commandId; }
    std::string getName() override { return "via track"; }
    int getMenuOrder() override { return 1; }
    std::string getIcon(const std::string&) override { return "res/images/icons/via_vtrack.png"; }
    std::string getText(const std::string&) override;
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

class AddToListCmd : public detail::PatrolCommand<CheckableMenuCommandBase<AddToListCmd>> {
public:
    static constexpr const char* commandId = "pilotdeck.plugin.patrol.add_to_list";

    explicit AddToListCmd(const boost::shared_ptr<RobotPatrolPlugin>& owner) : PatrolCommand(owner) {}

    std::string getId() override { return commandId; }
    std::string getName() override { return "Add to list"; }
    int getMenuOrder() override { return 2; }
    // Drops the stored flag once another workmode is on top.
    bool isChecked() override;
    std::string getIcon(const std::string&) override { return "res/images/icons/add_to_patrol_list.png"; }
    std::string getText(const std::string&) override;
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

class ClearListCmd : public detail::PatrolCommand<UncheckableMenuCommandBase<ClearListCmd>> {
public:
    static constexpr const char* commandId = "pilotdeck.plugin.patrol.clear_list";

    explicit ClearListCmd(const boost::shared_ptr<RobotPatrolPlugin>& owner) : PatrolCommand(owner) {}

    std::string getId() override { return commandId; }
    std::string getName() override { return "Clear list"; }
    int getMenuOrder() override { return 3; }
    std::string getIcon(const std::string&) override { return "res/images/icons/clear_list.png"; }
    std::string getText(const std::string&) override;
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

} // namespace vemo::kairon::pilot_deck
