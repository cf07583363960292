/*
 * Drives the account name widget and its drop-down panel in a shown window with simulated mouse
 * events. TopBar plays the program's bar: a click on the account widget reaches it through the
 * toggle interface, and it counts the request and shows or hides the panel. The panel works on
 * settings held by the fixture's service, so its effects are read from the stored rows, the
 * captured web addresses and the exit code of the event loop.
 */
#include "cloud/nrvn_account_widget.h"

#include "app/services/data_service_fixture.h"
#include "cloud/cloud_settings.h"
#include "cloud/i_account_info_toggle.h"
#include "cloud/nrvn_account_info_widget.h"
#include "services/config_manager_service.h"
#include "support/app/captured_urls.h"
#include "support/app/screenshot.h"
#include "cloud/nrvn_clicked_label.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

// The top bar as the account widgets meet it: the workspace tabs along it, the
// account widget over their right end, and the panel below it in the window.
class TopBar : public QWidget, public IAccountInfoToggle {
public:
    // The account widget is a child of the bar and the panel a child of the window, so Qt frees
    // both. Being the window's child also lets the panel show below the bar, which is only 36
    // pixels high and would clip it.
    explicit TopBar(QWidget* window, boost::shared_ptr<context::IContext> context)
        : QWidget(window), tabs(this), account(new NrvnAccountWidget("user@example.com", this)),
          panel(new NrvnAccountInfoWidget(window, std::move(context)))
    {
        setStyleSheet("QWidget { background-color: rgb(45, 45, 45); }"
                      "QTabBar::tab { background-color: rgb(64, 64, 64); padding: 8px 18px; }"
                      "QTabBar::tab:selected { background-color: rgb(0, 122, 204); }");
        setGeometry(0, 0, 800, 36);
        for (const char* name : {"Home", "Map", "Robot", "Tools", "Plug-ins", "Diagnosis"})
            tabs.addTab(name);
        tabs.setExpanding(false);
        tabs.setGeometry(0, 0, 800, 36);
        account->setGeometry(600, 0, 200, 36);
        account->raise();
        panel->move(650, 36);
        panel->hide();
    }

    void toggleAccountInfo() override
    {
        // Counted before the panel changes, so a test can tell a request that never came from one
        // that did.
        ++toggles;
        panel->setVisible(!panel->isVisible());
        panel->raise();
    }

    QTabBar tabs;
    NrvnAccountWidget* account;
    NrvnAccountInfoWidget* panel;
    int toggles = 0;
};

class AccountWidgetsTest : public DataServiceFixture<ConfigManagerService> {
protected:
    AccountWidgetsTest()
    {
        EXPECT_TRUE(context.startAllServices());
        window.resize(800, 240);
        // The program's dark theme, as its style sheet gives it.
        window.setStyleSheet("QWidget { color: white; font-size: 9pt; } QWidget#window { background-color: rgb(37, 37, 37); }");
        window.setObjectName("window");
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A wrong name
    // is reported and null is returned.
    template <typename T>
    T* child(QWidget& parent, const char* name)
    {
        T* found = parent.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Must stay declared before the bar. Members are destroyed in reverse order, so the bar
    // detaches from its parent first; otherwise the window would try to delete a child that is not
    // on the heap.
    QWidget window;
    TopBar bar{&window, boost::shared_ptr<context::IContext>(&context, [](context::IContext*) {})};
};

TEST_F(AccountWidgetsTest, a_signed_in_name_opens_the_panel_and_offline_nothing_does)
{
    auto* name = child<NrvnClickedLabel>(*bar.account, "lblAccountName");
    auto* triangle = child<QPushButton>(*bar.account, "btnTriangle");
    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_EQ(bar.toggles, 1);
    EXPECT_TRUE(bar.panel->isVisible());
    EXPECT_FALSE(saveScreenshot(window, "account_panel").empty());
    QTest::mouseClick(triangle, Qt::LeftButton);
    EXPECT_EQ(bar.toggles, 2);

    // An empty name switches the widget offline for good: the name set later is displayed, but
    // neither the click nor the triangle comes back.
    bar.account->setAccountName("");
    EXPECT_EQ(name->text(), "Offline Mode");
    EXPECT_TRUE(triangle->isHidden());
    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_EQ(bar.toggles, 2);
    // A later name is shown, and the panel stays out of reach.
    bar.account->setAccountName("other@example.com");
    EXPECT_EQ(name->text(), "other@example.com");
    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_EQ(bar.toggles, 2);
    EXPECT_TRUE(triangle->isHidden());
}

TEST_F(AccountWidgetsTest, a_click_on_the_empty_area_reaches_the_tab_under_it)
{
    bar.tabs.addTab("Under the account");
    const int under = bar.tabs.count() - 1;
    bar.tabs.setTabButton(under, QTabBar::RightSide, nullptr);
    bar.tabs.setGeometry(0, 0, 800, 36);
    // Tabs wide enough that the last one lies below the account widget's left end.
    const QRect last = bar.tabs.tabRect(under);
    ASSERT_GT(last.right(), 605) << "the tab row must reach under the account widget";
    // Picks a point inside both widgets. The account widget starts at x 600, so 605 is just within
    // it; if the last tab starts further right, say at 640, x becomes 642, which is 42 in the
    // account widget's own coordinates.
    const QPoint inAccount = bar.account->mapFrom(&bar, QPoint(std::max(605, last.left() + 2), 18));
    QApplication::processEvents();  // the account widget's layout settles
    // The point must hit no label or button, since a click on one of those is a different case.
    ASSERT_EQ(bar.account->childAt(inAccount), nullptr);
    // The event is sent straight to the account widget, so the tab can change only if that widget
    // passes the click on.
    QTest::mouseClick(bar.account, Qt::LeftButton, Qt::NoModifier, inAccount);
    QApplication::processEvents();
    EXPECT_EQ(bar.tabs.currentIndex(), under);
    EXPECT_EQ(bar.toggles, 0);
}

TEST_F(AccountWidgetsTest, sign_out_writes_the_saved_login_then_ends_the_loop_with_888)
{
    service->setValue("login_status", true);
    service->setValue("login_userInfo", std::string("{\"account\":\"user@example.com\"}"));
    service->setValue("login_userToken", std::string("{\"account\":\"user@example.com\"}"));
    bar.toggleAccountInfo();
    std::string rowsWhenAsked;
    // A zero timer fires once the loop below runs. The click has to happen inside it, because an
    // exit requested before exec() has no effect.
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(child<NrvnClickedLabel>(*bar.panel, "lblLogOut"), Qt::LeftButton);
        // Read right after the click and before exec() returns, which shows that the login was
        // already saved when the loop was told to end.
        rowsWhenAsked = sqlite("SELECT key, value FROM pd_config WHERE key LIKE 'login_%' ORDER BY key;");
    });
    // A stop in case the click never ends the loop.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(-1); });
    EXPECT_EQ(QApplication::exec(), NrvnAccountInfoWidget::restartExitCode);
    EXPECT_EQ(rowsWhenAsked, "login_status|false\nlogin_userInfo|\nlogin_userToken|\n");
}

TEST_F(AccountWidgetsTest, account_setting_opens_the_account_page_and_a_press_hides_the_panel)
{
    CapturedUrls urls;
    service->setValue(CloudSettingKeys::accountWebPagePattern, std::string("https://www.example.com/en/%1"));
    bar.toggleAccountInfo();
    QTest::mouseClick(child<NrvnClickedLabel>(*bar.panel, "lblAccountSetting"), Qt::LeftButton);
    // The page path takes the place of %1 in the pattern.
    EXPECT_EQ(urls.urls(), QStringList{"https://www.example.com/en/account/lostandfound"});
    QTest::mousePress(bar.panel, Qt::LeftButton, Qt::NoModifier, QPoint(2, 40));
    EXPECT_FALSE(bar.panel->isVisible());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
