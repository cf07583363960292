// The command manager: turns the commands of the application context into
// buttons, one on the command's top-menu tab and one on the toolbar over the
// live map, laid out in the commands' own order; shows only the tabs that hold
// an enabled command; refreshes every button once per frame. It reaches the
// main window only through its shell. GUI thread only.
#pragma once

#include "host_api/commands/i_command_manager.h"
#include "context/base_service.h"
#include "context/i_context.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <boost/enable_shared_from_this.hpp>

#include <string>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IMainWindowShell;
class MapButton;
class MenuButton;

class CommandManagerService : public boost::enable_shared_from_this<CommandManagerService>,
                              public context::BaseService<CommandManagerService>,
                              public ICommandManager {
public:
    // Empty context: the application context.
    static boost::shared_ptr<CommandManagerService> create(IMainWindowShell& shell,
                                                           boost::shared_ptr<context::IContext> context = {});
    CommandManagerService(IMainWindowShell& shell, boost::shared_ptr<context::IContext> context);

    void addCommand(boost::shared_ptr<ICommand> command) override;
    void reloadCommands() override;
    void updateCommands() override;
    void rebuildCategoryTabs() override;
    void removeAllCommands() override;
    void removeCommand(boost::shared_ptr<ICommand> command) override;
    boost::shared_ptr<ICommand> command(const std::string& id) override;

    // The buttons of a registered command; null when it has none of that kind.
    MenuButton* menuButton(const std::string& id) const;
    MapButton* mapButton(const std::string& id) const;
    // The page of a category key; null for an unknown key.
    QWidget* categoryPage(const QString& key) const;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    struct CommandEntry {
        std::string commandId;
        boost::shared_ptr<ICommand> command;
        QPointer<MenuButton> menuButton;
        QPointer<MapButton> mapButton;
    };

    struct CommandCategory {
        QString key;
        QString title;
        QPointer<QWidget> page;
    };

    void ensureCategory(const QString& key, QString title);
    void registerCommand(const boost::shared_ptr<ICommand>& command);
    void collectCommands();
    std::vector<const CommandEntry*> sortedMenuEntries() const;
    // With each entry its map group; a command whose key throws goes last.
    std::vector<std::pair<int, const CommandEntry*>> sortedMapEntries() const;
    void layoutMenuButtons();
    void layoutMapButtons();
    // Also after a map button appeared or vanished: the toolbar is no widget's
    // layout, so nothing else lays it out again.
    void applyToolbarGeometry();
    bool hasEnabledCommand(const QString& key) const;
    bool mapPageShown() const;
    const CommandEntry* entry(const std::string& id) const;
    void deleteButtons(CommandEntry& entry);

    IMainWindowShell& shell_;
    const boost::shared_ptr<context::IContext> context_;
    std::vector<CommandEntry> entries_;
    std::vector<CommandCategory> categories_;
    QPointer<QWidget> chosenPage_;
    bool rebuilding_ = false;
};

} // namespace vemo::kairon::pilot_deck
