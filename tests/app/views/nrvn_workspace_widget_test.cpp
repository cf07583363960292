// The workspace's logo and tabs and the top menu's account slot, on the
// offscreen platform.
#include "cloud/nrvn_account_widget.h"
#include "widgets/nrvn_tab_bar.h"
#include "widgets/nrvn_tab_button.h"
#include "main/nrvn_top_menu_widget.h"
#include "views/nrvn_workspace_widget.h"

#include "support/app/screenshot.h"
#include "views/nrvn_main_frm_map_view.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

// Drives a shown workspace through adding, floating, closing and removing pages, and checks after
// these steps whether the logo or the tabs are up. The fixture gives each of its tests a fresh
// workspace, and its helpers find tabs and close buttons through the workspace's own tab widget,
// so clicks go the way a user's would. The tests without the fixture build their own windows: one
// sends arrow keys to a tab bar, one measures the account slot at several window widths, and one
// saves pictures of the logo and of the tabs.
class WorkspaceWidgetTest : public ::testing::Test {
protected:
    WorkspaceWidgetTest()
    {
        workspace.resize(800, 600);
        workspace.show();
    }

    // Reads the explicit hide state of both widgets, which does not depend on whether their window
    // is on the screen. It is false also when both are shown or both are hidden, so it catches a
    // half-done switch.
    bool showsLogo() const { return !workspace.logoLabel()->isHidden() && workspace.tabWidget()->isHidden(); }
    // Null has more than one meaning here: no widget on the tab's right side, a widget of another
    // type, or a page that has no tab at all (index -1). A test that expects null must therefore
    // also check that the page is in the tabs.
    NrvnTabButton* closeButton(QWidget* page) const
    {
        QTabWidget* tabs = workspace.tabWidget();
        return qobject_cast<NrvnTabButton*>(tabs->tabBar()->tabButton(tabs->indexOf(page), QTabBar::RightSide));
    }
    // The index must be that of an existing tab, as an invalid one has an empty rectangle and no
    // point to click.
    void doubleClickTab(int index)
    {
        QTabBar* bar = workspace.tabWidget()->tabBar();
        QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }

    NrvnWorkspaceWidget workspace;
};

TEST_F(WorkspaceWidgetTest, StartsWithTheLogoAndSwitchesToTabsWithTheFirstPage)
{
    EXPECT_TRUE(showsLogo());
    EXPECT_FALSE(workspace.logoLabel()->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(workspace.minimumSize(), QSize(600, 450));

    // Made without a parent, since the tab widget takes the page over when it is added and
    // destroys it with the workspace.
    auto* page = new QLabel("Page");
    workspace.addWorkspaceTab(page, "Page");
    EXPECT_FALSE(showsLogo());
    EXPECT_EQ(workspace.tabWidget()->currentWidget(), page);
}

TEST_F(WorkspaceWidgetTest, TheSamePageTwiceLeavesOneTabAndTheCurrentTab)
{
    auto* first = new QLabel("First");
    auto* second = new QLabel("Second");
    workspace.addWorkspaceTab(first, "First");
    workspace.addWorkspaceTab(second, "Second");
    // Adding a page that already has a tab must change nothing: the second page stays current and
    // index 0 keeps its first title.
    workspace.addWorkspaceTab(first, "First again");
    EXPECT_EQ(workspace.tabWidget()->count(), 2);
    EXPECT_EQ(workspace.tabWidget()->currentWidget(), second);
    EXPECT_EQ(workspace.tabWidget()->tabText(0), "First");
}

TEST_F(WorkspaceWidgetTest, TheMapViewTabHasNoCloseButtonAndNeverDetaches)
{
    // Connected before the pages are added, so that signals sent during the adding are recorded
    // too. takeLast then reads the newest one, however many came before.
    QSignalSpy statusBar(&workspace, &NrvnWorkspaceWidget::setStatusBarVisible);
    auto* page = new QLabel("Page");
    workspace.addWorkspaceTab(page, "Page");
    workspace.addWorkspaceTab(workspace.mapView(), "Robot");
    EXPECT_EQ(closeButton(workspace.mapView()), nullptr);
    // Fatal, because the next check goes through this pointer.
    ASSERT_NE(closeButton(page), nullptr);
    EXPECT_EQ(closeButton(page)->page(), page);
    ASSERT_FALSE(statusBar.isEmpty());
    EXPECT_EQ(statusBar.takeLast().at(0).toBool(), true);

    // Index 1 is the map view, the second page added. The same double click floats an ordinary
    // page, so both the count and the index have to stay as they were.
    doubleClickTab(1);
    EXPECT_EQ(workspace.tabWidget()->count(), 2);
    EXPECT_EQ(workspace.tabWidget()->indexOf(workspace.mapView()), 1);

    workspace.tabWidget()->setCurrentWidget(page);
    EXPECT_EQ(statusBar.takeLast().at(0).toBool(), false);
}

TEST_F(WorkspaceWidgetTest, DoubleClickFloatsThePageAndTheLastOneBringsBackTheLogo)
{
    // The guarded pointer turns null if the page is destroyed, which tells floating a page from
    // deleting it and keeps the checks below from reading a dead object.
    QPointer<QLabel> page = new QLabel("Page");
    workspace.addWorkspaceTab(page, "Page");
    doubleClickTab(0);
    ASSERT_TRUE(page);
    EXPECT_EQ(workspace.tabWidget()->count(), 0);
    EXPECT_TRUE(page->isWindow());
    EXPECT_TRUE(page->isVisible());
    // A floating page is a window of its own but still a child of the workspace, so it is
    // destroyed with it.
    EXPECT_EQ(page->parentWidget(), &workspace);
    EXPECT_TRUE(showsLogo());

    // Adding a floating page puts it back among the tabs: it stops being a window and the logo
    // gives way again.
    workspace.addWorkspaceTab(page, "Page");
    EXPECT_FALSE(page->isWindow());
    EXPECT_FALSE(showsLogo());
}

TEST_F(WorkspaceWidgetTest, TheCloseButtonDeletesItsPage)
{
    // Guarded pointers show that a page was really destroyed, where the tab count would only show
    // that it left the tabs.
    QPointer<QLabel> kept = new QLabel("Kept");
    QPointer<QLabel> closed = new QLabel("Closed");
    workspace.addWorkspaceTab(kept, "Kept");
    workspace.addWorkspaceTab(closed, "Closed");
    QTest::mouseClick(closeButton(closed), Qt::LeftButton);
    EXPECT_FALSE(closed);
    ASSERT_TRUE(kept);
    EXPECT_EQ(workspace.tabWidget()->count(), 1);
    // Closing the last page must bring the logo back, as floating the last page does.
    QTest::mouseClick(closeButton(kept), Qt::LeftButton);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(showsLogo());
}

TEST_F(WorkspaceWidgetTest, RemovingAPageKeepsItAndIgnoresOthers)
{
    // This page is never given to the workspace, so asking for its removal must leave the one real
    // tab alone.
    QLabel outsider("Outsider");
    auto* page = new QLabel("Page");
    workspace.addWorkspaceTab(page, "Page");
    workspace.removeWorkspaceTab(&outsider);
    EXPECT_EQ(workspace.tabWidget()->count(), 1);
    workspace.removeWorkspaceTab(page);
    EXPECT_TRUE(showsLogo());
    // Removing a page must leave it alive for the caller. If the removal destroyed it, this would
    // be a second delete.
    delete page;
}

TEST(TabBarTest, ArrowKeysPassTheTabBar)
{
    QWidget parent;
    NrvnTabWidget tabs(&parent);
    tabs.addTab(new QLabel("A"), "A");
    tabs.addTab(new QLabel("B"), "B");
    parent.show();
    for (const int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        // A key event starts out as accepted, so finding it unaccepted afterwards means that the
        // tab bar, and the parents it was passed on to, declined it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(tabs.tabBar(), &press);
        QApplication::sendEvent(tabs.tabBar(), &release);
        EXPECT_FALSE(press.isAccepted()) << key;
        EXPECT_FALSE(release.isAccepted()) << key;
    }
    // With two tabs and the first one current, a bar that acted on the right arrow could have
    // moved to index 1.
    EXPECT_EQ(tabs.currentIndex(), 0);
}

TEST(TopMenuTest, TheAccountSlotIsTheRightmost300Pixels)
{
    QMainWindow window;
    auto* menu = new NrvnTopMenuWidget(&window);
    window.setMenuWidget(menu);
    menu->tabWidget()->addTab(new QWidget, "Home");
    window.show();
    for (const int width : {1024, 1280, 1920}) {
        window.resize(width, 768);
        // Lets the resize and the layout take effect before the geometry is read.
        QApplication::processEvents();
        const QRect slot = menu->accountArea()->geometry();
        // QRect::right() is the last pixel inside the rectangle, so in a menu 1024 pixels wide the
        // slot has to end at 1023.
        EXPECT_EQ(slot.right(), menu->width() - 1) << width;
        EXPECT_EQ(slot.width(), NrvnTopMenuWidget::accountWidth) << width;
        // Beside the tab row (the style sets corners a pixel higher), never over the page below it.
        const QRect row = menu->tabWidget()->tabBar()->geometry();
        EXPECT_LE(slot.bottom(), row.bottom());
        EXPECT_GE(slot.center().y(), row.top());
    }
    menu->setUserName("Ann");
    EXPECT_EQ(menu->accountWidget()->accountName(), "Ann");
}

TEST(WorkspaceScreenshotTest, LogoAndTabs)
{
    QMainWindow window;
    window.setStyleSheet("QMainWindow, QLabel { background-color: rgb(45, 45, 45); color: rgb(230, 230, 230); }");
    auto* workspace = new NrvnWorkspaceWidget;
    window.setCentralWidget(workspace);
    window.resize(1024, 700);
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(test::saveScreenshot(window, "workspace_logo").empty());
    workspace->addWorkspaceTab(new QLabel("Patrol route editor"), "Patrol");
    workspace->addWorkspaceTab(new QLabel("Peer log viewer"), "Peer Log");
    // The new tabs need a layout pass before the second picture, as the window did before the
    // first.
    QApplication::processEvents();
    EXPECT_FALSE(test::saveScreenshot(window, "workspace_tabs").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
