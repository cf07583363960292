/*
 * Keeps one entry per command id, holding the command and its menu and map buttons, and arranges
 * these on category pages and in toolbar rows. addCommand and reloadCommands register first and
 * then lay out both kinds of button from freshly read order keys. Tabs are chosen separately, by
 * rebuildCategoryTabs, from the categories that hold an enabled command. updateCommands refreshes
 * the buttons and lays the toolbar out again only if a map button appeared or vanished. Reads of a
 * command's placement, order or enabled state go through callGuarded, so one failing command
 * leaves the others in place.
 */
#include "commands/command_manager_service.h"

#include "commands/exchange_sort.h"
#include "commands/guarded_command_call.h"
#include "context/application_context.h"
#include "commands/map_button.h"
#include "commands/menu_button.h"
#include "workspace/i_main_window_shell.h"
#include "host_api/workspace/i_workspace.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

// The host's own tabs, in their order.
const char* const builtInCategories[] = {
    QT_TRANSLATE_NOOP("QObject", "File"),          QT_TRANSLATE_NOOP("QObject", "View"),
    QT_TRANSLATE_NOOP("QObject", "SLAM"),          QT_TRANSLATE_NOOP("QObject", "Motion"),
    QT_TRANSLATE_NOOP("QObject", "Sweep"),         QT_TRANSLATE_NOOP("QObject", "Virtual Wall"),
    QT_TRANSLATE_NOOP("QObject", "Virtual Track"), QT_TRANSLATE_NOOP("QObject", "Auxiliary"),
    QT_TRANSLATE_NOOP("QObject", "Tool"),          QT_TRANSLATE_NOOP("QObject", "Help"),
    QT_TRANSLATE_NOOP("QObject", "Debug"),         QT_TRANSLATE_NOOP("QObject", "Diagnosis"),
};

constexpr std::size_t maxToolbarRows = 5;
// The sort key of a command whose key threw: it goes after every other.
constexpr int unreadableKey = std::numeric_limits<int>::max();
constexpr int toolbarSpacing = 10;
const QRect toolbarGeometry(10, 37, 500, 500);

// What registration reads of a command, read before any button exists.
struct Placement {
    std::string id;
    bool inMenu = false;
    std::string category;
    bool onMap = false;
};

// Drops the cached size hints of a layout and everything in it: shown and
// hidden buttons change them, and a layout of no widget hears of neither.
void invalidateTree(QLayoutItem* item)
{
    item->invalidate();
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) invalidateTree(layout->itemAt(i));
    }
}

// Takes the widget's item out of the layout or any layout inside it.
void removeFromTree(QLayout* layout, QWidget* widget)
{
    // Runs backwards because takeAt shifts the later items down, which would make a forward loop
    // skip one.
    for (int i = layout->count() - 1; i >= 0; --i) {
        QLayoutItem* item = layout->itemAt(i);
        // Spacers and nested rows return null here, so a null widget would match them all and
        // empty the toolbar; callers must pass a real button.
        if (item->widget() == widget) {
            delete layout->takeAt(i);
        } else if (QLayout* inner = item->layout()) {
            removeFromTree(inner, widget);
        }
    }
}

} // namespace

boost::shared_ptr<CommandManagerService> CommandManagerService::create(IMainWindowShell& shell,
                                                                       boost::shared_ptr<context::IContext> context)
{
    return boost::make_shared<CommandManagerService>(shell, std::move(context));
}

// The built-in categories are created first, so their tabs come before those that commands bring
// along, as categories_ keeps creation order.
CommandManagerService::CommandManagerService(IMainWindowShell& shell, boost::shared_ptr<context::IContext> context)
    : shell_(shell), context_(context ? std::move(context) : context::getApplicationContext())
{
    addProvide(typeid(ICommandManager));
    for (const char* name : builtInCategories)
        ensureCategory(name, QCoreApplication::translate("QObject", name));
    // The tab the operator last chose; a rebuild's own changes are no choice.
    if (QTabWidget* tabs = shell_.topMenuWidget()) {
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, tabs] {
            if (!rebuilding_) chosenPage_ = tabs->currentWidget();
        });
    }
}

void CommandManagerService::addCommand(boost::shared_ptr<ICommand> command)
{
    registerCommand(command);
    layoutMenuButtons();
    layoutMapButtons();
}

// Commands already registered keep their entry and buttons, since registerCommand skips a known
// id, but the buttons are all put in order again.
void CommandManagerService::reloadCommands()
{
    collectCommands();
    layoutMenuButtons();
    layoutMapButtons();
}

void CommandManagerService::updateCommands()
{
    const bool mapShown = mapPageShown();
    bool toolbarChanged = false;
    for (CommandEntry& entry : entries_) {
        if (entry.menuButton) entry.menuButton->refresh();
        if (!entry.mapButton) continue;
        // isHidden tells the button's own flag whatever its parents do, so the comparison after
        // the refresh catches just a change made here.
        const bool wasHidden = entry.mapButton->isHidden();
        if (mapShown)
            entry.mapButton->refresh();
        else
            entry.mapButton->hide();
        toolbarChanged = toolbarChanged || wasHidden != entry.mapButton->isHidden();
    }
    if (toolbarChanged) applyToolbarGeometry();
}

void CommandManagerService::rebuildCategoryTabs()
{
    QTabWidget* tabs = shell_.topMenuWidget();
    // A rebuild keeps the operator on the tab they chose: a plug-in's tab
    // coming or going while connected, and a reconnect, whose disconnect hid
    // the tab for a while.
    rebuilding_ = true;
    // clear takes the tabs out without deleting their pages, which categories_ still points to and
    // the loop adds again.
    tabs->clear();
    for (const CommandCategory& category : categories_) {
        const bool shown = hasEnabledCommand(category.key);
        if (shown) tabs->addTab(category.page, category.title);
        category.page->setVisible(shown);
    }
    // A chosen page without a tab gives index -1 and stays remembered, so a later rebuild that
    // shows it again returns to it.
    if (chosenPage_ != nullptr && tabs->indexOf(chosenPage_) >= 0) tabs->setCurrentWidget(chosenPage_);
    rebuilding_ = false;
    if (!context_->findServiceByType(typeid(IWorkspace))) return;
    QVBoxLayout* toolbar = shell_.mapToolbarLayout();
    const int top = shell_.mapViewPage()->pos().y();
    // The spacer of an earlier rebuild is replaced; otherwise each rebuild would push the rows
    // down by another top pixels.
    if (toolbar->count() > 0 && toolbar->itemAt(0)->spacerItem() != nullptr) delete toolbar->takeAt(0);
    toolbar->insertSpacing(0, top);
    applyToolbarGeometry();
}

void CommandManagerService::removeAllCommands()
{
    for (CommandEntry& entry : entries_) deleteButtons(entry);
    entries_.clear();
}

// Matches by id and not by pointer, so another object with the same id removes the entry too. The
// category and its page stay.
void CommandManagerService::removeCommand(boost::shared_ptr<ICommand> command)
{
    if (!command) return;
    const std::string id = command->getId();
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const CommandEntry& entry) { return entry.commandId == id; });
    if (found == entries_.end()) return;
    deleteButtons(*found);
    entries_.erase(found);
}

boost::shared_ptr<ICommand> CommandManagerService::command(const std::string& id)
{
    const CommandEntry* found = entry(id);
    return found != nullptr ? found->command : nullptr;
}

MenuButton* CommandManagerService::menuButton(const std::string& id) const
{
    const CommandEntry* found = entry(id);
    return found != nullptr ? found->menuButton.data() : nullptr;
}

MapButton* CommandManagerService::mapButton(const std::string& id) const
{
    const CommandEntry* found = entry(id);
    return found != nullptr ? found->mapButton.data() : nullptr;
}

QWidget* CommandManagerService::categoryPage(const QString& key) const
{
    for (const CommandCategory& category : categories_) {
        if (category.key == key) return category.page;
    }
    return nullptr;
}

// Does nothing for a known key, so the first title given to a category stays.
void CommandManagerService::ensureCategory(const QString& key, QString title)
{
    if (title.isEmpty()) title = key;
    if (categoryPage(key) != nullptr) return;
    categories_.push_back({key, title, shell_.createCategoryPage(title)});
}

// Reads the whole placement before creating a widget, so a failed read leaves nothing half
// registered. The first command with an id wins, and later ones are ignored.
void CommandManagerService::registerCommand(const boost::shared_ptr<ICommand>& command)
{
    if (!command) return;
    Placement placement;
    const bool read = callGuarded("(unregistered)", "registration", [&] {
        placement.id = command->getId();
        placement.inMenu = command->isInMenu();
        placement.category = command->getCategory();
        placement.onMap = command->isOnMap();
    });
    if (!read || entry(placement.id) != nullptr) return;
    CommandEntry added{placement.id, command, nullptr, nullptr};
    if (placement.inMenu && !placement.category.empty()) {
        // A command's own tab reads in the chosen language too.
        ensureCategory(QString::fromStdString(placement.category),
                       QCoreApplication::translate("QObject", placement.category.c_str()));
        added.menuButton = new MenuButton(nullptr, command, context_);
    }
    if (placement.onMap) {
        added.mapButton = new MapButton(shell_.mapToolbarParent(), command, context_);
        // Until the first refresh over the live map page.
        added.mapButton->hide();
    }
    // A command that got neither button is not kept, so command() returns null for its id.
    if (added.menuButton || added.mapButton) entries_.push_back(std::move(added));
}

void CommandManagerService::collectCommands()
{
    const std::vector<context::IContext::ServicePtr> services = context_->getAllServices();
    // Goes from the last service to the first: if two share a command id, the later one in the
    // list is registered and the earlier one skipped.
    for (auto service = services.rbegin(); service != services.rend(); ++service) {
        if (const auto command = boost::dynamic_pointer_cast<ICommand>(*service)) registerCommand(command);
    }
}

// The pointers lead into entries_ and hold only until a command is added or removed. Keys are read
// once before sorting, so the comparison never calls into a command.
std::vector<const CommandManagerService::CommandEntry*> CommandManagerService::sortedMenuEntries() const
{
    std::vector<std::pair<int, const CommandEntry*>> keyed;
    for (const CommandEntry& entry : entries_) {
        if (!entry.menuButton) continue;
        int order = unreadableKey;
        callGuarded(entry.commandId, "getMenuOrder", [&] { order = entry.command->getMenuOrder(); });
        keyed.emplace_back(order, &entry);
    }
    exchangeSort(keyed, [](const auto& k, const auto& i) { return k.first < i.first; });
    std::vector<const CommandEntry*> sorted;
    for (const auto& [order, entry] : keyed) sorted.push_back(entry);
    return sorted;
}

std::vector<std::pair<int, const CommandManagerService::CommandEntry*>> CommandManagerService::sortedMapEntries() const
{
    // Pairs compare by group first and order second: (1, 9) goes before (2, 0). Both parts are
    // assigned together, so if either getter fails the key stays unreadable as a whole.
    std::vector<std::pair<std::pair<int, int>, const CommandEntry*>> keyed;
    for (const CommandEntry& entry : entries_) {
        if (!entry.mapButton) continue;
        std::pair<int, int> key{unreadableKey, unreadableKey};
        callGuarded(entry.commandId, "getMapGroup/getMapOrder",
                    [&] { key = {entry.command->getMapGroup(), entry.command->getMapOrder()}; });
        keyed.push_back({key, &entry});
    }
    exchangeSort(keyed, [](const auto& k, const auto& i) { return k.first < i.first; });
    std::vector<std::pair<int, const CommandEntry*>> sorted;
    for (const auto& [key, entry] : keyed) sorted.emplace_back(key.first, entry);
    return sorted;
}

void CommandManagerService::layoutMenuButtons()
{
    for (const CommandEntry* entry : sortedMenuEntries()) {
        std::string category;
        if (!callGuarded(entry->commandId, "getCategory", [&] { category = entry->command->getCategory(); })) continue;
        QWidget* page = categoryPage(QString::fromStdString(category));
        // Adding a button that is already in the layout moves it to the end, so adding all in
        // sorted order also sorts those from an earlier pass.
        if (page != nullptr && page->layout() != nullptr) page->layout()->addWidget(entry->menuButton);
    }
}

void CommandManagerService::layoutMapButtons()
{
    // Groups -2, -1, 0, 0, 3 give three rows: -2 opens the first, std::max keeps current at -1 so
    // that -1 joins it, both 0s share the second and 3 opens the third. With groups 0 to 6, group
    // 4 opens the fifth and last row, and 5 and 6 join it.
    int current = -1;
    std::vector<QHBoxLayout*> rows;
    for (const auto& [group, entry] : sortedMapEntries()) {
        // A group below 0 shares the first row; from 0 on each group opens one.
        if ((group > current || rows.empty()) && rows.size() < maxToolbarRows) {
            current = std::max(current, group);
            rows.push_back(new QHBoxLayout);
        }
        rows.back()->addWidget(entry->mapButton);
    }
    QVBoxLayout* toolbar = shell_.mapToolbarLayout();
    // The old rows are deleted with their items but not their buttons, which already sit in the
    // new rows. The top spacer goes as well, until rebuildCategoryTabs inserts it again.
    for (int i = toolbar->count() - 1; i >= 0; --i) delete toolbar->takeAt(i);
    toolbar->setSpacing(toolbarSpacing);
    for (QHBoxLayout* row : rows) {
        row->setSpacing(toolbarSpacing);
        row->addStretch(0);
        toolbar->addLayout(row);
    }
    toolbar->addStretch(0);
    applyToolbarGeometry();
}

void CommandManagerService::applyToolbarGeometry()
{
    QVBoxLayout* toolbar = shell_.mapToolbarLayout();
    invalidateTree(toolbar);
    // The rectangle is the same every time, and a box layout skips its work for unchanged geometry
    // unless it was invalidated, so invalidateTree has to come first.
    toolbar->setGeometry(toolbarGeometry);
}

bool CommandManagerService::hasEnabledCommand(const QString& key) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const CommandEntry& entry) {
        bool enabled = false;
        callGuarded(entry.commandId, "isEnabled", [&] {
            // The category is compared first, so isEnabled is asked only of commands on this tab;
            // a failing command counts as disabled.
            enabled = QString::fromStdString(entry.command->getCategory()) == key && entry.command->isEnabled();
        });
        return enabled;
    });
}

bool CommandManagerService::mapPageShown() const
{
    QTabWidget* tabs = shell_.workspaceTabWidget();
    return tabs->isVisible() && tabs->currentWidget() == shell_.mapViewPage();
}

const CommandManagerService::CommandEntry* CommandManagerService::entry(const std::string& id) const
{
    for (const CommandEntry& entry : entries_) {
        if (entry.commandId == id) return &entry;
    }
    return nullptr;
}

void CommandManagerService::deleteButtons(CommandEntry& entry)
{
    delete entry.menuButton.data();
    // The map toolbar is a layout of no widget, which never hears that a button
    // went: its item would be left pointing at the deleted button.
    if (entry.mapButton) removeFromTree(shell_.mapToolbarLayout(), entry.mapButton.data());
    // Deleting a null pointer does nothing, so an entry may hold just one of the two buttons.
    delete entry.mapButton.data();
}

} // namespace vemo::kairon::pilot_deck
