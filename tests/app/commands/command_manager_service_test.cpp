/*
 * Exercises the command manager from registration to removal, through the buttons, toolbar rows
 * and tabs it builds. Commands come in by addCommand or by way of the context and reloadCommands,
 * and the tests then change their recorded state. Such a change reaches the buttons with
 * updateCommands and the tabs only with rebuildCategoryTabs, so the order of these calls is part
 * of what is checked. Where visibility, position or clicks matter, the main window is shown first.
 */
#include "app/commands/command_manager_fixture.h"
#include "services/history_mgr.h"
#include "support/app/fake_workspace.h"

#include <QSpacerItem>
#include <QTest>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using CommandManagerTest = CommandManagerFixture;

// The categories that have a page from the start, whether or not a command ever used them. The
// removal test looks each one up.
const std::vector<std::string> builtInTitles = {"File", "View",      "SLAM", "Motion", "Sweep", "Virtual Wall",
                                                "Virtual Track", "Auxiliary", "Tool", "Help", "Debug", "Diagnosis"};

// A menu button needs a category that isn't empty, and a map button needs the map side. A command
// that gets neither isn't kept, so looking up its id gives null.
TEST_F(CommandManagerTest, registration_gives_each_side_its_button_once)
{
    struct Case {
        const char* name;
        RecordingCommand::State state;
        bool menuButton;
        bool mapButton;
    };
    RecordingCommand::State both = menu("View", 12);
    both.onMap = true;
    RecordingCommand::State mapOnlyByCategory = map(11, 11);
    // Switched back on after map() cleared it, so that the empty category alone denies the menu
    // button.
    mapOnlyByCategory.inMenu = true;
    RecordingCommand::State nowhere = menu("", 10);
    const Case cases[] = {
        {"menu only", menu("File", 11), true, false},
        {"both sides", both, true, true},
        {"empty category with a map side", mapOnlyByCategory, false, true},
        {"empty category without a map side", nowhere, false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto command = make(row.name, row.state);
        manager->addCommand(command);
        EXPECT_EQ(manager->menuButton(row.name) != nullptr, row.menuButton);
        EXPECT_EQ(manager->mapButton(row.name) != nullptr, row.mapButton);
        EXPECT_EQ(manager->command(row.name), row.menuButton || row.mapButton ? command : nullptr);
    }
    // A null command must be passed over without a crash.
    manager->addCommand(nullptr);
}

TEST_F(CommandManagerTest, a_duplicate_id_is_ignored_and_the_first_command_kept)
{
    const auto first = make("com.sample.command_a", menu("File", 11));
    // Same id but another category: had it been accepted, it would show on the Help page.
    const auto second = make("com.sample.command_a", menu("Help", 11));
    manager->addCommand(first);
    manager->addCommand(second);
    EXPECT_EQ(manager->command("com.sample.command_a"), first);
    EXPECT_THAT(pageIds("File"), ElementsAre("com.sample.command_a"));
    EXPECT_THAT(pageIds("Help"), IsEmpty());
    // Ids are compared whole; one that is merely the beginning of a known id finds nothing.
    EXPECT_EQ(manager->command("com.sample.command_"), nullptr);
}

TEST_F(CommandManagerTest, plugin_categories_join_a_built_in_tab_or_append_one_untranslated)
{
    // Patrol isn't built in, so this command creates its page, and the later command_stop joins
    // that page.
    manager->addCommand(make("pilotdeck.plugin.patrol.command_start", menu("Patrol", 10)));
    manager->addCommand(make("pilotdeck.plugin.patrol.command_file", menu("File", 90)));
    manager->addCommand(make("pilotdeck.plugin.patrol.command_stop", menu("Patrol", 11)));
    manager->addCommand(make("com.norvane.kairon.pilot_deck.command_register_home_dock", menu("Home Dock", 10)));
    manager->rebuildCategoryTabs();
    // The built-in tab comes first although a Patrol command was registered before it. The added
    // tabs follow in order of arrival, and built-in categories without commands don't show.
    EXPECT_THAT(tabTitles(), ElementsAre("File", "Patrol", "Home Dock"));
    EXPECT_THAT(pageIds("Patrol"),
                ElementsAre("pilotdeck.plugin.patrol.command_start", "pilotdeck.plugin.patrol.command_stop"));
    EXPECT_THAT(pageIds("File"), ElementsAre("pilotdeck.plugin.patrol.command_file"));
}

TEST_F(CommandManagerTest, equal_keys_end_in_the_exchange_sort_order)
{
    manager->addCommand(make("A", menu("Tool", 5)));
    manager->addCommand(make("B", menu("Tool", 5)));
    manager->addCommand(make("C", menu("Tool", 3)));
    // A and B tie at 5. Bringing C with 3 to the front exchanges it with A, turning A B C into C B
    // A, where a stable sort would give C A B.
    EXPECT_THAT(pageIds("Tool"), ElementsAre("C", "B", "A"));
    // Map entries sort by group, then order, the same way.
    manager->addCommand(make("m1", map(21, 2)));
    // m2 and m3 tie at group 11 and order 2. When m4 with order 1 arrives it changes places with
    // m2, which ends up behind m3.
    manager->addCommand(make("m2", map(11, 2)));
    manager->addCommand(make("m3", map(11, 2)));
    manager->addCommand(make("m4", map(11, 1)));
    EXPECT_THAT(toolbarRows(), ElementsAre(ElementsAre("m4", "m3", "m2"), ElementsAre("m1")));
}

TEST_F(CommandManagerTest, collect_walks_the_context_backwards_and_brings_removed_commands_back)
{
    const auto a = make("A", menu("Help", 12));
    const auto b = make("B", menu("Help", 12));
    const auto c = make("C", menu("Help", 11));
    for (const auto& command : {a, b, c}) context->addService(command);
    // Read from the last service to the first, the context yields C, B, A. Their orders 11, 12, 12
    // are already ascending, so the sort moves nothing.
    manager->reloadCommands();
    EXPECT_THAT(pageIds("Help"), ElementsAre("C", "B", "A"));
    // Removal from the manager leaves the command in the context, which is why the next reload
    // finds it again.
    manager->removeCommand(b);
    EXPECT_THAT(pageIds("Help"), ElementsAre("C", "A"));
    EXPECT_EQ(manager->command("B"), nullptr);
    manager->reloadCommands();
    EXPECT_EQ(manager->command("B"), b);
    // Back at the end of the registry, so after its equal A.
    EXPECT_THAT(pageIds("Help"), ElementsAre("C", "A", "B"));
}

TEST_F(CommandManagerTest, the_toolbar_keeps_five_rows_and_its_spacing_and_geometry)
{
    int order = 0;
    // The orders run against the groups: g61 has order 1 and still comes last, because the group
    // is compared first. With six groups for five rows, g61 shares the last row with g51.
    for (int group : {61, 11, 21, 31, 41, 51}) manager->addCommand(make("g" + std::to_string(group), map(group, ++order)));
    EXPECT_THAT(toolbarRows(), ElementsAre(ElementsAre("g11"), ElementsAre("g21"), ElementsAre("g31"),
                                           ElementsAre("g41"), ElementsAre("g51", "g61")));
    QVBoxLayout* toolbar = shell.mapToolbarLayout();
    EXPECT_EQ(toolbar->spacing(), 10);
    EXPECT_EQ(toolbar->geometry(), QRect(10, 37, 500, 500));
    // Five rows and a spacer after them.
    ASSERT_EQ(toolbar->count(), 6);
    EXPECT_NE(toolbar->itemAt(5)->spacerItem(), nullptr);
    for (int i = 0; i < 5; ++i) {
        QLayout* row = toolbar->itemAt(i)->layout();
        EXPECT_EQ(row->spacing(), 10);
        // Each row ends in a spacer of its own, which toolbarRows doesn't report.
        EXPECT_NE(row->itemAt(row->count() - 1)->spacerItem(), nullptr);
    }
}

TEST_F(CommandManagerTest, tabs_show_only_with_an_enabled_command_and_only_when_rebuilt)
{
    const auto connect = make("connect", menu("File", 11));
    const auto zoom = make("zoom", menu("View", 11));
    // Disabled before registration: the page is still made and the button put on it, but the page
    // stays hidden.
    zoom->state().enabled = false;
    manager->addCommand(connect);
    manager->addCommand(zoom);
    manager->rebuildCategoryTabs();
    EXPECT_THAT(tabTitles(), ElementsAre("File"));
    EXPECT_TRUE(manager->categoryPage("View")->isHidden());

    zoom->state().enabled = true;
    connect->state().enabled = false;
    // This refreshes the buttons only. The tabs still show File, whose one command is now
    // disabled, until the rebuild below.
    manager->updateCommands();
    EXPECT_THAT(tabTitles(), ElementsAre("File"));
    manager->rebuildCategoryTabs();
    EXPECT_THAT(tabTitles(), ElementsAre("View"));
}

// A disconnect disables the robot's commands and hides their tabs; the
// reconnect's rebuild gives the operator the tab they had chosen, not the first.
TEST_F(CommandManagerTest, a_rebuild_after_a_reconnect_keeps_the_tab_the_operator_chose)
{
    const auto connect = make("connect", menu("File", 11));
    const auto debug = make("peer_log", menu("Debug", 11));
    manager->addCommand(connect);
    manager->addCommand(debug);
    manager->rebuildCategoryTabs();
    QTabWidget* tabs = shell.topMenuWidget();
    tabs->setCurrentWidget(manager->categoryPage("Debug"));

    debug->state().enabled = false;
    manager->rebuildCategoryTabs();
    // With Debug gone the tab widget moves to File by itself. That forced move must not count as
    // the operator's choice, or the next rebuild would stay on File.
    ASSERT_THAT(tabTitles(), ElementsAre("File"));
    debug->state().enabled = true;
    manager->rebuildCategoryTabs();
    EXPECT_EQ(tabs->currentWidget(), manager->categoryPage("Debug"));

    // Chosen again by hand: that one stays through the next reconnect.
    tabs->setCurrentWidget(manager->categoryPage("File"));
    debug->state().enabled = false;
    // File stays current through this round although Debug disappears and returns, so the earlier
    // choice of Debug has been replaced.
    manager->rebuildCategoryTabs();
    debug->state().enabled = true;
    manager->rebuildCategoryTabs();
    EXPECT_EQ(tabs->currentWidget(), manager->categoryPage("File"));
}

TEST_F(CommandManagerTest, with_a_workspace_the_rebuild_puts_one_spacer_at_the_map_views_top)
{
    // The window must be shown so that its layout is worked out and the map page has a real
    // position.
    shell.mainWindow()->show();
    manager->addCommand(make("zoom", map(11, 11)));
    manager->rebuildCategoryTabs();
    QVBoxLayout* toolbar = shell.mapToolbarLayout();
    const int itemsWithoutWorkspace = toolbar->count();

    context->addService(boost::make_shared<FakeWorkspace>());
    // Run twice on purpose: the second rebuild must replace the spacer, not add another, so the
    // count grows by one in total.
    manager->rebuildCategoryTabs();
    manager->rebuildCategoryTabs();
    ASSERT_EQ(toolbar->count(), itemsWithoutWorkspace + 1);
    QSpacerItem* spacer = toolbar->itemAt(0)->spacerItem();
    ASSERT_NE(spacer, nullptr);
    // As high as the map page's offset from the top of its parent, so the buttons begin level with
    // the map view.
    EXPECT_EQ(spacer->sizeHint().height(), shell.mapViewPage()->pos().y());
}

TEST_F(CommandManagerTest, map_buttons_show_only_over_the_live_map_page)
{
    shell.mainWindow()->show();
    const auto zoom = make("zoom", map(11, 11));
    manager->addCommand(zoom);
    // A new map button stays hidden until the first refresh decides whether it may show.
    EXPECT_TRUE(manager->mapButton("zoom")->isHidden());
    manager->updateCommands();
    EXPECT_FALSE(manager->mapButton("zoom")->isHidden());

    QWidget logs;
    // The map page is no longer the current one after this, so the next refresh hides the button.
    shell.addWorkspaceTab(&logs, "Logs");
    manager->updateCommands();
    EXPECT_TRUE(manager->mapButton("zoom")->isHidden());
    shell.workspaceTabWidget()->setCurrentWidget(shell.mapViewPage());
    manager->updateCommands();
    EXPECT_FALSE(manager->mapButton("zoom")->isHidden());
    // removeTab takes the page out without deleting it, so the widget on the stack is destroyed
    // once, by its own scope.
    shell.workspaceTabWidget()->removeTab(1);
}

TEST_F(CommandManagerTest, refresh_applies_the_menu_and_map_rules_and_asks_checked_only_of_enabled_commands)
{
    shell.mainWindow()->show();
    struct Case {
        // Drives the menu side and the map side together, so one row covers the rule for both
        // buttons.
        bool side;
        bool enabled;
        bool checked;
        bool active;  // menu: enabled; map: shown
        bool shownChecked;
        // Counted per button. A disabled command, or one without the side, isn't asked at all and
        // shows as unchecked.
        int isCheckedCalls;
    };
    const Case cases[] = {
        {true, true, true, true, true, 1},     {true, true, false, true, false, 1},
        {true, false, true, false, false, 0},  {false, true, true, false, false, 0},
    };
    int n = 0;
    for (const Case& row : cases) {
        // Uses n before it is raised, so the trace gives the row's index from 0 while the ids
        // start at c1.
        SCOPED_TRACE(n);
        // Registered with both sides on, so that both buttons exist. The row's values are set only
        // afterwards, because registration would otherwise make no button for a side that is off.
        RecordingCommand::State state = menu("Tool", 10);
        state.onMap = true;
        state.mapGroup = 11;
        state.buttonFlags = 1;
        const std::string id = "c" + std::to_string(++n);
        const auto command = make(id, state);
        manager->addCommand(command);
        command->state().inMenu = row.side;
        command->state().onMap = row.side;
        command->state().enabled = row.enabled;
        command->state().checked = row.checked;
        // Drops the calls made during registration, so that the count below covers one refresh.
        command->resetCalls();
        manager->updateCommands();
        EXPECT_EQ(manager->menuButton(id)->isEnabled(), row.active);
        EXPECT_EQ(manager->menuButton(id)->isChecked(), row.shownChecked);
        EXPECT_EQ(!manager->mapButton(id)->isHidden(), row.active);
        EXPECT_EQ(manager->mapButton(id)->isChecked(), row.shownChecked);
        // Once for the menu button and once for the map button.
        EXPECT_EQ(command->calls("isChecked"), 2 * row.isCheckedCalls);
    }
}

TEST_F(CommandManagerTest, icon_and_text_are_touched_only_when_they_changed)
{
    RecordingCommand::State state = menu("SLAM", 20);
    state.text = "Clear\nMap";
    state.tooltip = "Clear the map";
    state.icon = ":/NrvnPilotDeck/res/ClearMap.png";
    const auto command = make("clear", state);
    manager->addCommand(command);
    MenuButton* button = manager->menuButton("clear");
    // A QIcon gets a new cache key when another icon takes its place, so an equal key later shows
    // that none was set.
    const qint64 icon = button->icon().cacheKey();
    command->resetCalls();
    manager->updateCommands();
    manager->updateCommands();
    // The command has only a menu button, so two refreshes read the text twice. The text is the
    // cheap test for a change, and the tooltip is read only after it differs.
    EXPECT_EQ(command->calls("getText"), 2);
    EXPECT_EQ(command->calls("getText tooltip"), 0);
    EXPECT_EQ(button->icon().cacheKey(), icon);

    command->state().text = "Clear\nMap!";
    command->state().tooltip = "Clear the whole map";
    command->state().icon = ":/NrvnPilotDeck/res/ClearMap2.png";
    manager->updateCommands();
    EXPECT_EQ(button->text(), "Clear\nMap!");
    EXPECT_EQ(button->toolTip(), "Clear the whole map");
    // Counted since the reset before the first refresh: the two unchanged rounds added nothing and
    // this one added a single read.
    EXPECT_EQ(command->calls("getText tooltip"), 1);
    EXPECT_NE(button->icon().cacheKey(), icon);
}

TEST_F(CommandManagerTest, removing_commands_deletes_their_buttons_and_keeps_the_tabs)
{
    RecordingCommand::State both = menu("View", 11);
    both.onMap = true;
    manager->addCommand(make("a", both));
    manager->addCommand(make("b", both));
    // A QPointer turns null when its widget is destroyed, so the checks right after the removal
    // show that the buttons are deleted at once and not later by the event loop.
    QPointer<QWidget> menuA = manager->menuButton("a");
    QPointer<QWidget> mapA = manager->mapButton("a");
    QPointer<QWidget> menuB = manager->menuButton("b");
    // A fresh command with the same id is enough, since removal goes by id and not by object.
    manager->removeCommand(make("a"));
    EXPECT_TRUE(menuA.isNull());
    EXPECT_TRUE(mapA.isNull());
    EXPECT_THAT(pageIds("View"), ElementsAre("b"));
    // The toolbar holds no item of the deleted button, which would outlive it.
    EXPECT_THAT(toolbarRows(), ElementsAre(ElementsAre("b")));
    // An unknown id must leave the remaining command alone.
    manager->removeCommand(make("unknown"));
    manager->removeAllCommands();
    EXPECT_TRUE(menuB.isNull());
    EXPECT_EQ(manager->command("b"), nullptr);
    ASSERT_NE(manager->categoryPage("View"), nullptr);
    for (const std::string& title : builtInTitles) EXPECT_NE(manager->categoryPage(QString::fromStdString(title)), nullptr);
}

TEST_F(CommandManagerTest, a_click_runs_the_command_with_the_workspace_history)
{
    shell.mainWindow()->show();
    const auto command = make("about", menu("Help", 11));
    manager->addCommand(command);
    manager->rebuildCategoryTabs();
    QTest::mouseClick(manager->menuButton("about"), Qt::LeftButton);
    // Added after the button was made and clicked once. The second click finds the history, so it
    // is looked up at each click and not kept from registration; without a workspace the command
    // runs with none.
    context->addService(boost::make_shared<FakeWorkspace>(nullptr, HistoryMgr::create()));
    QTest::mouseClick(manager->menuButton("about"), Qt::LeftButton);
    EXPECT_THAT(command->journal(), ElementsAre("execute none", "execute history"));
}

TEST_F(CommandManagerTest, a_command_that_throws_in_the_refresh_changes_nothing_else)
{
    shell.mainWindow()->show();
    const auto faulty = make("faulty", menu("Tool", 10));
    const auto sound = make("sound", menu("Tool", 11));
    manager->addCommand(faulty);
    manager->addCommand(sound);
    // Set after registration, so the faults begin with the refresh.
    faulty->throwFrom() = {"isInMenu", "getText", "isEnabled"};
    // The command behind the faulty one also changes, and its greyed button shows that the refresh
    // went on past the exceptions.
    sound->state().enabled = false;
    manager->updateCommands();
    manager->rebuildCategoryTabs();
    EXPECT_FALSE(manager->menuButton("sound")->isEnabled());
    // A command whose isEnabled throws doesn't count as enabled. The other one is disabled, so
    // nothing keeps the Tool tab visible.
    EXPECT_THAT(tabTitles(), IsEmpty());
}

// Plug-in commands come through the context, as a loaded plug-in's do.
TEST_F(CommandManagerTest, map_groups_below_zero_share_the_first_row_before_the_groups_from_zero)
{
    for (const auto& [id, group] : std::vector<std::pair<std::string, int>>{
             {"plugin.minus_one", -1}, {"plugin.eleven", 11}, {"plugin.minus_five", -5}, {"plugin.zero", 0}})
        context->addService(make(id, map(group, 1)));
    manager->reloadCommands();
    // Groups -5 and -1 share one row, sorted by group, while 0 and 11 get a row each. The order is
    // 1 for all four, so it decides nothing here.
    EXPECT_THAT(toolbarRows(), ElementsAre(ElementsAre("plugin.minus_five", "plugin.minus_one"),
                                           ElementsAre("plugin.zero"), ElementsAre("plugin.eleven")));
}

TEST_F(CommandManagerTest, a_command_whose_sort_keys_throw_goes_last_and_the_reload_lays_out_the_rest)
{
    RecordingCommand::State both = menu("Tool", 10);
    both.onMap = true;
    both.mapGroup = 11;
    const auto faulty = make("plugin.faulty", both);
    // The keys that can't be read are one for each side: the menu order and the map group. The 10
    // and the 11 in the state therefore never help this command.
    faulty->throwFrom() = {"getMenuOrder", "getMapGroup"};
    context->addService(faulty);
    context->addService(make("plugin.sound", menu("Tool", 20)));
    context->addService(make("plugin.map", map(21, 1)));
    ASSERT_NO_THROW(manager->reloadCommands());
    // Order 10 would put the faulty command before 20; as its key can't be read, it goes behind.
    EXPECT_THAT(pageIds("Tool"), ElementsAre("plugin.sound", "plugin.faulty"));
    EXPECT_THAT(toolbarRows(), ElementsAre(ElementsAre("plugin.map"), ElementsAre("plugin.faulty")));
    // Replaces the earlier set, so group 11 can be read again and only the order within it fails.
    // One unreadable key is enough to keep the command last, behind group 21.
    faulty->throwFrom() = {"getMapOrder", "getCategory"};
    // Adding any command sorts the toolbar again, so the faulty one's keys are read here too and
    // must not break the registration of another.
    ASSERT_NO_THROW(manager->addCommand(make("plugin.later", map(11, 1))));
    EXPECT_THAT(toolbarRows(), ElementsAre(ElementsAre("plugin.later"), ElementsAre("plugin.map"),
                                           ElementsAre("plugin.faulty")));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
