// What an operator sees of the Robots panel in the program's dark look: the
// right-click menu and the manual connect dialog, each text readable on its
// background, the history's cards whole in the narrowest dock, and the
// connected card's Disconnect in sight in a dock below another.
#include "robots/nrvn_auto_discovery_widget.h"
#include "robots/nrvn_connect_dialog.h"
#include "robots/nrvn_device_entry_view.h"

#include "app/robots/robot_manager_fixture.h"
#include "support/app/fake_dns_sd_client.h"
#include "support/app/screenshot.h"
#include "host_api/widgets/text_contrast.h"
#include "support/app/stub_main_window_shell.h"
#include "workspace/pilot_deck_main_service.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace vemo::kairon::pilot_deck::test {
namespace {

class RobotsPanelScreenshotTest : public RobotManagerFixture {
protected:
    RobotsPanelScreenshotTest() { makeManager(quickOptions()); }

    static void expectReadable(const TextContrast& contrast, const std::string& what)
    {
        EXPECT_GE(contrast.ratio, readableContrast) << what << ": " << contrast.text;
    }

    ProgramStyleSheet look;
};

TEST_F(RobotsPanelScreenshotTest, the_context_menu_reads_on_its_own_dark_background)
{
    QWidget mainWindow;
    AutoDiscoveryOptions options;
    options.context = context;
    options.dnsSd = FakeDnsSdClient::create();
    NrvnAutoDiscoveryWidget list(&mainWindow, &mainWindow, options);
    mainWindow.resize(260, 200);
    mainWindow.show();
    // The menu the panel opens on a right click, shown without its blocking exec().
    QMenu menu("Robots", &list);
    menu.addActions(list.menuActions());
    menu.popup(mainWindow.mapToGlobal(QPoint(40, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_FALSE(saveScreenshot(menu, "robots_context_menu").empty());
    for (QAction* action : menu.actions())
        expectReadable(sampledTextContrast(menu, menu.actionGeometry(action)), action->text().toStdString());
}

TEST_F(RobotsPanelScreenshotTest, the_connect_dialog_has_its_own_background_and_a_visible_port_hint)
{
    NrvnConnectDialog dialog(nullptr, context);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_FALSE(saveScreenshot(dialog, "connect_dialog").empty());
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_StyledBackground) || dialog.autoFillBackground());
    for (QLabel* label : dialog.findChildren<QLabel*>())
        expectReadable(paletteTextContrast(*label), label->text().toStdString());
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        expectReadable(paletteTextContrast(*edit), edit->objectName().toStdString());
        const QPalette& palette = edit->palette();
        QColor hint = palette.color(QPalette::PlaceholderText);
        // The hint is drawn with its alpha over the edit's base.
        const QColor base = palette.color(QPalette::Base);
        const double a = hint.alphaF();
        hint = QColor::fromRgbF(hint.redF() * a + base.redF() * (1 - a), hint.greenF() * a + base.greenF() * (1 - a),
                                hint.blueF() * a + base.blueF() * (1 - a));
        expectReadable(textContrast(hint, base), edit->objectName().toStdString() + " hint");
    }
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        expectReadable(sampledTextContrast(*button, button->rect()), button->text().toStdString());
}

// Two remembered robots on one host: each card names its port, and the
// unfolded one shows its whole address even with the dock at its least width.
TEST_F(RobotsPanelScreenshotTest, history_cards_of_one_host_show_their_ports_whole_in_the_narrowest_dock)
{
    robotInfo->addRobotAddress("127.0.0.1", 1780);
    robotInfo->addRobotAddress("127.0.0.1", 17800);
    // Docked by the main service as the Robots command docks it, at its least width.
    StubMainWindowShell shell;
    QMainWindow& window = *shell.mainWindow();
    window.centralWidget()->setMinimumSize(600, 450);
    window.resize(1024, 768);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto main = PilotDeckMainService::create(shell, context);
    AutoDiscoveryOptions options;
    options.context = context;
    options.dnsSd = FakeDnsSdClient::create();
    auto* list = new NrvnAutoDiscoveryWidget(&window, nullptr, options);
    main->addDockWidget(list, "Robots", 0, 125, 75);
    auto* dock = qobject_cast<QDockWidget*>(list->parentWidget());
    ASSERT_NE(dock, nullptr);
    list->setCurrentItem(list->historyCategory()->child(1));
    window.resizeDocks({dock}, {dock->minimumWidth()}, Qt::Horizontal);
    QApplication::processEvents();

    std::vector<std::string> names;
    for (int i = 0; i < list->historyCategory()->childCount(); ++i) {
        const auto* name = list->entryOf(list->historyCategory()->child(i))->findChild<QLabel*>("DeviceName");
        names.push_back(name->text().toStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"127.0.0.1:1780", "127.0.0.1:17800"}));
    auto* brief = list->entryOf(list->historyCategory()->child(1))->findChild<QLabel*>("BriefInfo");
    ASSERT_TRUE(brief->isVisible());
    EXPECT_TRUE(brief->text().contains("Address: 127.0.0.1:17800"));
    const QRect shown(brief->mapTo(list->viewport(), QPoint(0, 0)), QSize(brief->minimumSizeHint().width(), 1));
    EXPECT_TRUE(list->viewport()->rect().contains(shown))
        << "the address needs " << shown.right() << " of " << list->viewport()->width() << " pixels";
    EXPECT_FALSE(saveScreenshot(window, "robots_history_two_ports").empty());
    // Names and "Disconnected" in their dim grey read too.
    EXPECT_THAT(unreadableTexts(*list), testing::IsEmpty());
}

// The connected card's Disconnect in sight in a dock under another, as the
// dock opened and after the operator drags that dock lower than the card,
// which is left so.
TEST_F(RobotsPanelScreenshotTest, the_connected_cards_disconnect_stays_in_sight_in_a_dock_under_another)
{
    robotInfo->addRobotAddress("127.0.0.1", 1780);
    robotInfo->addRobotAddress("127.0.0.1", 1781);
    robotInfo->addRobotAddress("127.0.0.1", 1782);
    StubMainWindowShell shell;
    QMainWindow& window = *shell.mainWindow();
    window.centralWidget()->setMinimumSize(600, 450);
    window.resize(1024, 768);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto main = PilotDeckMainService::create(shell, context);
    main->addDockWidget(new QWidget, "Lidars", 0, 125, 75);
    AutoDiscoveryOptions options;
    options.context = context;
    options.dnsSd = FakeDnsSdClient::create();
    auto* list = new NrvnAutoDiscoveryWidget(&window, nullptr, options);
    main->addDockWidget(list, "Robots", 0, 125, 75);
    auto* dock = qobject_cast<QDockWidget*>(list->parentWidget());
    ASSERT_NE(dock, nullptr);

    controllers->script({0, "", "SN-1"});
    manager->connectToRobotByInputIP(1782, "127.0.0.1");
    ASSERT_TRUE(waitFor("connectedEvent SN-1"));
    QTreeWidgetItem* row = list->historyCategory()->child(2);
    auto* button = list->entryOf(row)->findChild<QPushButton*>("ConnectButton");
    const auto inSight = [&] {
        const QRect shown(button->mapTo(list->viewport(), QPoint(0, 0)), button->size());
        return button->isVisible() && list->viewport()->rect().contains(shown);
    };
    const auto card = [&] { return list->visualItemRect(row).height(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return inSight() && list->viewport()->height() >= card(); }, 2000))
        << "the list shows " << list->viewport()->height() << " of the card's " << card() << " pixels";
    EXPECT_FALSE(saveScreenshot(window, "robots_connected_card_under_another_dock").empty());

    const int dragged = card() / 2;
    window.resizeDocks({dock}, {dragged}, Qt::Vertical);
    // Each pass of the loop carries the layout one step: a resize, the list's answer, the window's layout.
    for (int pass = 0; pass < 20; ++pass) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    EXPECT_TRUE(inSight()) << "the Disconnect left the list's shown area";
    EXPECT_LT(dock->height(), card()) << "the dock grew back to " << dock->height();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
