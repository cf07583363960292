// The top menu's category tabs in the composed main window: every tab takes
// its own clicks, wherever the rebuilds leave it and however many tabs there
// are, also after a plug-in was stopped and run again in the plug-in manager.
#include "main_window_fixture.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "commands/command_manager_service.h"
#include "host_api/commands/i_command_manager.h"
#include "main/find_service.h"
#include "main/nrvn_plugin_info_widget.h"
#include "main/nrvn_plugin_manager_widget.h"
#include "support/app/recording_command.h"
#include "support/app/screenshot.h"
#include "main/nrvn_top_menu_widget.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

class TopMenuTabsTest : public MainWindowFixture {
protected:
    TopMenuTabsTest()
    {
        makeWindow();
        window->resize(1024, 768);
        window->show();
    }

    QTabWidget& tabs() { return *window->topMenu()->tabWidget(); }

    ICommandManager& commands() { return *findService<ICommandManager>(*context); }

    // Plug-in tabs of their own, named long, one enabled command each, until
    // the tabs reach into the account slot's 300 pixels.
    void addCategoriesPastTheAccountSlot()
    {
        const int room = tabs().width() - NrvnTopMenuWidget::accountWidth;
        for (int n = 1; tabs().tabBar()->sizeHint().width() <= room + 40; ++n) {
            RecordingCommand::State state;
            state.id = "test.command_" + std::to_string(n);
            state.category = "Plug-in Tab " + std::to_string(n);
            state.text = "Button " + std::to_string(n);
            commands().addCommand(RecordingCommand::create(state));
            window->updateWorkspaceTabs();
            ASSERT_LT(n, 20) << "the tabs never reached the account slot";
        }
        QApplication::processEvents();
    }

    // Clicks each tab's centre where a pointer would land (the widget under
    // it, not the tab bar itself) and names the tabs whose page did not show.
    std::vector<std::string> tabsNotTakingClicks()
    {
        std::vector<std::string> dead;
        QWidget* menu = window->topMenu();
        QTabBar* bar = tabs().tabBar();
        for (int i = tabs().count() - 1; i >= 0; --i) {
            const QPoint centre = bar->mapTo(menu, bar->tabRect(i).center());
            QWidget* under = menu->childAt(centre);
            if (under != nullptr) QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(menu, centre));
            if (tabs().currentIndex() != i) dead.push_back(tabs().tabText(i).toStdString());
        }
        return dead;
    }

    // Tabs that do not lie wholly in the bar's visible part, or that the account slot covers.
    std::vector<std::string> tabsHiddenOrCovered()
    {
        std::vector<std::string> hidden;
        QTabBar* bar = tabs().tabBar();
        QWidget* slot = window->topMenu()->accountArea();
        const QRect slotInBar(bar->mapFromGlobal(slot->mapToGlobal(QPoint(0, 0))), slot->size());
        for (int i = 0; i < tabs().count(); ++i) {
            const QRect tab = bar->tabRect(i);
            if (!bar->rect().contains(tab) || (slot->isVisible() && slotInBar.intersects(tab)))
                hidden.push_back(tabs().tabText(i).toStdString());
        }
        return hidden;
    }
};

TEST_F(TopMenuTabsTest, every_tab_takes_its_click_after_rebuilds_with_more_tabs_than_leave_the_account_slot_room)
{
    ProgramStyleSheet style;
    ASSERT_NO_FATAL_FAILURE(addCategoriesPastTheAccountSlot());
    window->updateWorkspaceTabs();
    window->updateWorkspaceTabs();
    QApplication::processEvents();
    ASSERT_GT(tabs().tabBar()->sizeHint().width(), tabs().width() - NrvnTopMenuWidget::accountWidth);
    EXPECT_TRUE(tabsHiddenOrCovered().empty()) << testing::PrintToString(tabsHiddenOrCovered());
    EXPECT_TRUE(tabsNotTakingClicks().empty()) << testing::PrintToString(tabsNotTakingClicks());
    tabs().setCurrentIndex(tabs().count() - 1);
    QApplication::processEvents();
    // The menu's own picture would leave out the window's background behind its tab row.
    EXPECT_TRUE(window->grab(window->topMenu()->geometry()).save(screenshotPath("top_menu_after_two_rebuilds.png")));
}

TEST_F(TopMenuTabsTest, the_same_tab_stays_current_through_a_rebuild)
{
    window->updateWorkspaceTabs();
    tabs().setCurrentIndex(tabs().count() - 1);
    const QString current = tabs().tabText(tabs().currentIndex());
    window->updateWorkspaceTabs();
    EXPECT_EQ(tabs().tabText(tabs().currentIndex()), current);
}

// The plug-in manager's Stop and Run each rebuild the tabs; the plug-in's
// command comes and goes in the Tool tab and every tab still takes its click.
TEST_F(TopMenuTabsTest, stopping_and_running_a_plugin_in_the_plugin_manager_leaves_every_tab_clickable)
{
    ProgramStyleSheet style;
    pilotdeck::test::placeFixture("fixture.command", folder.file("plugins"));
    ASSERT_EQ(window->startPlugins(), 0);
    ASSERT_NO_FATAL_FAILURE(addCategoriesPastTheAccountSlot());

    NrvnPluginManagerWidget manager(window.get(), context);
    NrvnPluginInfoWidget* row = nullptr;
    for (int i = 0; i < manager.installedList()->count(); ++i) {
        auto* widget = qobject_cast<NrvnPluginInfoWidget*>(
            manager.installedList()->itemWidget(manager.installedList()->item(i)));
        if (widget != nullptr && widget->entry()->id == "fixture.command") row = widget;
    }
    ASSERT_NE(row, nullptr);
    const std::string commandId = "fixture.command.command_measure";
    auto& host = dynamic_cast<CommandManagerService&>(commands());
    ASSERT_NE(host.menuButton(commandId), nullptr);

    row->stopButton()->click();
    EXPECT_EQ(host.menuButton(commandId), nullptr);
    EXPECT_TRUE(tabsNotTakingClicks().empty()) << "after Stop: " << testing::PrintToString(tabsNotTakingClicks());
    row->runButton()->click();
    QApplication::processEvents();
    EXPECT_NE(host.menuButton(commandId), nullptr);
    EXPECT_TRUE(tabsHiddenOrCovered().empty()) << testing::PrintToString(tabsHiddenOrCovered());
    EXPECT_TRUE(tabsNotTakingClicks().empty()) << "after Run: " << testing::PrintToString(tabsNotTakingClicks());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
