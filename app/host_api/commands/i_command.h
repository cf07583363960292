// An action behind a top-menu button, a map-toolbar button or both: where its
// buttons go, how they look, its enabled and checked state, and what a click,
// press or release does. Registered as a service of the application context;
// the command manager gives it buttons and asks its state every frame. Plug-ins
// implement and call it by slot position: the order is binding. GUI thread.
#pragma once

#include "host_api/commands/command_button_event.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::plugin {
class IPlugin;
} // namespace vemo::plugin

namespace vemo::kairon::pilot_deck {

class IHistoryManager;

class ICommand {
public:
    virtual ~ICommand();

    // Empty for host commands.
    virtual boost::shared_ptr<plugin::IPlugin> getPlugin() = 0;
    // Unique; compared byte for byte.
    virtual std::string getId() = 0;
    // Plain English, untranslated.
    virtual std::string getName() = 0;
    virtual bool isInMenu() = 0;
    // The untranslated key of its menu tab ("File"); empty: no tab.
    virtual std::string getCategory() = 0;
    // Ascending within the tab.
    virtual int getMenuOrder() = 0;
    virtual bool isOnMap() = 0;
    // Each larger value starts a new toolbar row.
    virtual int getMapGroup() = 0;
    virtual int getMapOrder() = 0;
    // 1 checkable; 2 auto-repeat, honoured only when not checkable.
    virtual int getButtonFlags() = 0;
    virtual bool isChecked() = 0;
    virtual void setChecked(const bool& checked) = 0;
    // ":/..." resource paths; a plug-in's other paths are relative to its folder.
    virtual std::string getIcon(const std::string& key) = 0;
    // Translated UTF-8; the empty key gives the button text, "tooltip" the tool tip.
    virtual std::string getText(const std::string& key) = 0;
    virtual bool isEnabled() = 0;
    // 0 when it ran, 1 when what it needs is missing; nobody reads it.
    // The history manager is empty without a workspace.
    virtual int execute(boost::shared_ptr<IHistoryManager> history) = 0;
    virtual int getAutoRepeatDelay();
    virtual int getAutoRepeatInterval();
    // Auto-repeat buttons only, at every (repeated) press and release.
    virtual void onPressed(const CommandButtonEvent& event);
    virtual void onReleased(const CommandButtonEvent& event);
};

} // namespace vemo::kairon::pilot_deck
