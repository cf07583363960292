// The program as a user gets it: the installed program folder started as a
// process, every plug-in loaded, and an operator's way through its windows to a
// connected robot, by real pointer and key events on the test's own display.
// The pictures land in build/test/screenshots/ as e2e_*.png.
#include "program/program_fixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

// A button the operator presses to open a plug-in's or the host's window, or
// a panel docked in the main window: the panel's dock title and a control of
// its own that it shows, by its text or its accessible name; the window's
// title and a control of its own, by its object name.
struct WindowButton {
    const char* name;
    const char* tab;
    int index;
    const char* dock;
    const char* holds;
    const char* window = nullptr;
    const char* control = nullptr;
};
const std::vector<WindowButton> windowButtons = {
    {"kairon_config_tool", "File", 5, nullptr, nullptr, "Kairon Config Tool", "btnGetRobotConfig"},
    {"quorbel_config_tool", "File", 4, nullptr, nullptr, "Vexel Initialization", "choiceButton"},
    {"lidars", "File", 0, "Lidars", nullptr},
    {"set_map_id", "Tool", 0, nullptr, nullptr, "Set Map Id", "lineEditNewId"},
    {"audit_log", "Debug", 1, "Audit Log", "Get Log"},
    {"peer_log", "Debug", 2, "Peer Log", "Peer Log"},
    {"measure_tool", "Diagnosis", 0, "Measure Tool", "Distance"},
    {"poi_manager", "POI", 0, "POIs", nullptr},
    {"about", "Help", 0, nullptr, nullptr, "About Norvane", "lblCorpProdName"},
};

using ProgramEndToEndTest = ProgramFixture;

TEST_F(ProgramEndToEndTest, StartsWithEveryPluginLoadedAndListsThemInThePluginManager)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    saveScreen("e2e_start", mainWindow.geometry);
    // Every start ends signed out, and the top bar's corner says so.
    const auto account = program.widgets().waitFor(
        [](const ShownWidget& widget) { return widget.objectName == "lblAccountName"; });
    ASSERT_TRUE(account) << "the top bar shows no account: " << saveScreen("e2e_no_account").toStdString();
    std::cout << "top bar: the account reads \"" << account->text.toStdString() << "\", expected \"Offline Mode\"\n";
    EXPECT_EQ(account->text, "Offline Mode");
    EXPECT_LT(account->geometry.bottom(), mainWindow.geometry.top() + 60) << "the account stands below the top bar";
    EXPECT_FALSE(program.widgets().find([](const ShownWidget& widget) { return widget.objectName == "btnTriangle"; }))
        << "a signed-out account offers its panel";
    ASSERT_NO_FATAL_FAILURE(expectTabs(tabsWithoutRobot, "e2e_no_robot_"));

    const auto tabs = waitForTabs(int(tabsWithoutRobot.size()));
    const auto buttons = openTab(tabs, tabIndex(tabsWithoutRobot, "Tool"));
    ASSERT_EQ(buttons.size(), 2);
    pressButton(buttons[1]);
    const auto listed = program.widgets().waitFor([](const ShownWidget& widget) {
        return widget.objectName == "installedList" && widget.items.size() == shippedPlugins.size();
    });
    ASSERT_TRUE(listed) << "the plug-in manager does not list every plug-in: "
                        << saveScreen("e2e_no_plugin_manager").toStdString();
    saveScreen("e2e_plugin_manager", mainWindow.geometry);
    // One plug-in's details, and the list's end, where the last plug-ins stand.
    const QString name = program.widgets().find([](const ShownWidget& widget) { return widget.objectName == "nameLabel"; })
                             .value_or(ShownWidget{}).text;
    ASSERT_FALSE(name.isEmpty()) << "the plug-in manager's rows name no plug-in";
    click(listed->itemGeometries.first().center());
    const auto details = program.widgets().waitFor([&](const ShownWidget& widget) {
        return widget.objectName == "detailsBrowser" && widget.text.contains(name);
    });
    EXPECT_TRUE(details) << "no details of " << name.toStdString();
    for (int step = 0; step < 15; ++step) xdotool({"click", "5"});
    ASSERT_TRUE(program.widgets().sync()) << "the program did not handle the input in time";
    saveScreen("e2e_plugin_manager_end", mainWindow.geometry);
    expectAHealthyLog();
}

TEST_F(ProgramEndToEndTest, ConnectsToARobotThroughItsWindowsAndOpensTheEditorsAndTools)
{
    ASSERT_NO_FATAL_FAILURE(startConnected());
    ASSERT_NO_FATAL_FAILURE(expectTabs(tabsWithRobot, "e2e_robot_"));

    // The live view, a picture: the map's walls and the laser scan's area and points.
    const QRect view = liveView();
    const auto walls = [](const QImage& picture) { return pixelsNear(picture, qRgb(0, 0, 0), 30); };
    const auto scanArea = [](const QImage& picture) { return pixelsNear(picture, qRgb(255, 221, 221), 20); };
    const auto scanPoints = [](const QImage& picture) { return pixelsNear(picture, qRgb(230, 0, 0), 50); };
    // A loaded machine draws the first frames late, so the view is watched until it shows them all.
    const QImage first = waitForPicture(view, [&](const QImage& picture) {
        return walls(picture) > 2000 && scanArea(picture) > 5000 && scanPoints(picture) > 300;
    });
    saveScreen("e2e_live_view", mainWindow.geometry);
    EXPECT_GT(walls(first), 2000) << "no walls of the robot's map";
    EXPECT_GT(scanArea(first), 5000) << "no laser scan area";
    EXPECT_GT(scanPoints(first), 300) << "no laser scan points";

    // The map editor with the robot's map, a picture of its walls.
    const auto tabs = waitForTabs(int(tabsWithRobot.size()));
    auto buttons = openTab(tabs, tabIndex(tabsWithRobot, "File"));
    ASSERT_GT(buttons.size(), 2);
    QStringList before = visibleWindows();
    pressButton(buttons[2]);
    const auto editor = waitForNewWindow(before, 60s);
    ASSERT_TRUE(editor) << saveScreen("e2e_no_map_editor").toStdString();
    const QImage editorPicture = waitForPicture(editor->geometry, [&](const QImage& picture) { return walls(picture) > 1000; });
    saveScreen("e2e_map_editor", editor->geometry);
    EXPECT_GT(walls(editorPicture), 1000) << "the editor shows no walls";
    EXPECT_TRUE(dismiss(*editor)) << "the map editor stays";

    // Every window an operator opens from the main window's buttons.
    for (const WindowButton& button : windowButtons) {
        buttons = openTab(tabs, tabIndex(tabsWithRobot, button.tab));
        ASSERT_GT(buttons.size(), button.index) << button.name;
        before = visibleWindows();
        pressButton(buttons[button.index]);
        if (button.dock) {
            const auto dock = program.widgets().waitFor([&](const ShownWidget& widget) {
                return widget.className.endsWith("DockWidget") && widget.text == button.dock;
            });
            EXPECT_TRUE(dock) << button.name << " showed no panel";
            // The dock itself shows its title, and is no control of the panel.
            if (dock && button.holds) {
                EXPECT_TRUE(program.widgets().find([&](const ShownWidget& widget) {
                    return (widget.text == button.holds || widget.accessibleName == button.holds) &&
                           !widget.className.endsWith("DockWidget") && dock->geometry.contains(widget.geometry);
                })) << button.name << " shows no " << button.holds;
            }
            saveScreen(QString("e2e_panel_") + button.name, mainWindow.geometry);
            continue;
        }
        const auto window = waitForNewWindow(before, 60s);
        EXPECT_TRUE(window) << button.name << " opened no window: " << saveScreen(QString("e2e_no_") + button.name).toStdString();
        if (!window) continue;
        // The window the button opens, not just any: its title and a control of its own in it.
        const auto own = program.widgets().waitFor(inside(window->geometry, withObjectName(button.control, button.window)));
        saveScreen(QString("e2e_window_") + button.name, window->geometry);
        EXPECT_TRUE(own) << button.name << " opened \""
                         << xdotool({"getwindowname", window->id}).value_or(QString()).toStdString() << "\", not \""
                         << button.window << "\" with its " << button.control;
        EXPECT_TRUE(dismiss(*window)) << button.name << " stays";
    }
    expectAHealthyLog();
}

// A termination signal while the connect dialog runs inside the panel's menu
// closes both before the window, so nothing is deleted under their loops.
TEST_F(ProgramEndToEndTest, ATerminationSignalWhileTheConnectDialogIsOpenEndsTheProgramCleanly)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    std::optional<DesktopWindow> dialog;
    ASSERT_NO_FATAL_FAILURE(openConnectDialog(dialog));
    expectAHealthyLog();
    EXPECT_EQ(program.stop(), 0) << tail(data + ".out");
    EXPECT_TRUE(program.log().contains("exit code: 0."));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
