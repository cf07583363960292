// What an operator sees of the Robots panel in the program's dark look: the
// right-click menu and the manual connect dialog, each text readable on its
// background.
#include "robots/nrvn_auto_discovery_widget.h"
#include "robots/nrvn_connect_dialog.h"

#include "app/robots/robot_manager_fixture.h"
#include "support/app/fake_dns_sd_client.h"
#include "support/app/screenshot.h"
#include "host_api/widgets/text_contrast.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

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

} // namespace
} // namespace vemo::kairon::pilot_deck::test
