// The top menu's account widget and panel in a main window under the
// program's style sheet, on the offscreen platform.
#include "cloud/nrvn_account_info_widget.h"
#include "cloud/nrvn_account_widget.h"
#include "cloud/nrvn_clicked_label.h"
#include "main/nrvn_top_menu_widget.h"

#include "support/app/screenshot.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Every test starts with a shown 1024-wide main window that has the menu across its top, because a
// child widget counts as visible only while its window is shown. The tests click the account
// widget's inner parts and then read the panel's geometry and visibility.
class TopMenuAccountTest : public ::testing::Test {
protected:
    TopMenuAccountTest()
    {
        window.setMenuWidget(menu);
        window.setCentralWidget(new QWidget);
        for (const char* name : {"Home", "Map", "Robot", "Tool"}) menu->tabWidget()->addTab(new QWidget, name);
        window.resize(1024, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    NrvnClickedLabel* name() { return menu->accountWidget()->findChild<NrvnClickedLabel*>("lblAccountName"); }
    QPushButton* triangle() { return menu->accountWidget()->findChild<QPushButton*>("btnTriangle"); }

    // Built before the window and destroyed after it, so the widgets have the style sheet for
    // their whole life.
    ProgramStyleSheet style;
    QMainWindow window;
    // The window owns the menu as its parent, so the test never deletes it.
    NrvnTopMenuWidget* menu = new NrvnTopMenuWidget(&window);
};

TEST_F(TopMenuAccountTest, a_name_opens_and_closes_the_panel_below_the_account_widgets_right_end)
{
    EXPECT_EQ(menu->accountWidget()->accountName(), "username");
    NrvnAccountInfoWidget* panel = menu->accountInfo();
    EXPECT_EQ(panel->parentWidget(), &window);
    EXPECT_TRUE(panel->isHidden());
    menu->setUserName("Ann");
    ASSERT_NE(name(), nullptr);
    EXPECT_EQ(name()->text(), "Ann");
    // The second pass resizes while the panel is closed, so opening it has to place it for the new
    // width.
    for (const int width : {1024, 1400}) {
        window.resize(width, 400);
        QTest::mouseClick(name(), Qt::LeftButton);
        ASSERT_TRUE(panel->isVisible()) << width;
        // Mapped to the window, since the panel is the window's own child and its geometry is in
        // those coordinates.
        const QRect account(menu->accountWidget()->mapTo(&window, QPoint(0, 0)), menu->accountWidget()->size());
        // QRect::right() is one less than the true edge, hence the + 1 on both sides: an account
        // widget ending at 1024 puts the panel's end at 1019.
        EXPECT_EQ(panel->geometry().right() + 1, account.right() + 1 - 5) << width;
        EXPECT_EQ(panel->y(), account.bottom() + 1 + 2) << width;
        EXPECT_TRUE(window.rect().contains(panel->geometry())) << width;
        EXPECT_TRUE(unreadableTexts(window).empty()) << testing::PrintToString(unreadableTexts(window));
        if (width == 1024) {
            EXPECT_FALSE(saveScreenshot(window, "top_menu_account_panel").empty());
        }
        // The triangle closes what the name opened, which also leaves the panel closed for the
        // next width.
        QTest::mouseClick(triangle(), Qt::LeftButton);
        EXPECT_TRUE(panel->isHidden()) << width;
    }
}

TEST_F(TopMenuAccountTest, offline_shows_offline_mode_without_the_triangle_and_opens_nothing)
{
    // An empty user name is what puts the menu into its offline state.
    menu->setUserName("");
    EXPECT_EQ(name()->text(), "Offline Mode");
    EXPECT_TRUE(triangle()->isHidden());
    QTest::mouseClick(name(), Qt::LeftButton);
    EXPECT_TRUE(menu->accountInfo()->isHidden());
    EXPECT_TRUE(unreadableTexts(window).empty()) << testing::PrintToString(unreadableTexts(window));
    EXPECT_FALSE(saveScreenshot(window, "top_menu_offline").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
