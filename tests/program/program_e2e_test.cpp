// The program as a user gets it: the installed program folder started as a
// process, every plug-in loaded, and an operator's way through its windows to a
// connected robot, by real pointer and key events on the test's own display.
// The pictures land in build/test/screenshots/ as e2e_*.png.
#include "program/program_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

// A button the operator presses to open a plug-in's or the host's window, or
// a panel docked in the main window.
enum class Opens { window, panel };
struct WindowButton {
    const char* name;
    const char* tab;
    int index;
    Opens opens;
};
const std::vector<WindowButton> windowButtons = {
    {"kairon_config_tool", "File", 5, Opens::window}, {"quorbel_config_tool", "File", 4, Opens::window},
    {"lidars", "File", 0, Opens::panel},              {"set_map_id", "Tool", 0, Opens::window},
    {"audit_log", "Debug", 1, Opens::panel},          {"peer_log", "Debug", 2, Opens::panel},
    {"measure_tool", "Diagnosis", 0, Opens::panel},   {"poi_manager", "POI", 0, Opens::panel},
    {"about", "Help", 0, Opens::window},
};

using ProgramEndToEndTest = ProgramFixture;

TEST_F(ProgramEndToEndTest, StartsWithEveryPluginLoadedAndListsThemInThePluginManager)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    saveScreen("e2e_start", mainWindow.geometry);
    ASSERT_NO_FATAL_FAILURE(expectTabs(tabsWithoutRobot, "e2e_no_robot_"));

    const auto tabs = waitForTabs(int(tabsWithoutRobot.size()));
    const auto buttons = openTab(tabs, tabIndex(tabsWithoutRobot, "Tool"));
    ASSERT_EQ(buttons.size(), 2);
    const QImage before = mainWindowPicture();
    pressButton(buttons[1]);
    std::this_thread::sleep_for(2s);
    const QImage manager = mainWindowPicture();
    EXPECT_NE(manager, before) << "the plug-in manager did not open";
    saveScreen("e2e_plugin_manager", mainWindow.geometry);
    // One plug-in's details, and the list's end, where the last plug-ins stand.
    click(onScreen(QPoint(430, 340)));
    for (int step = 0; step < 15; ++step) xdotool({"click", "5"});
    std::this_thread::sleep_for(1s);
    saveScreen("e2e_plugin_manager_end", mainWindow.geometry);
    expectAHealthyLog();
}

TEST_F(ProgramEndToEndTest, ConnectsToARobotThroughItsWindowsAndOpensTheEditorsAndTools)
{
    ASSERT_NO_FATAL_FAILURE(startConnected());
    ASSERT_NO_FATAL_FAILURE(expectTabs(tabsWithRobot, "e2e_robot_"));

    // The live view: the map's walls, the laser scan's area and a robot that moves.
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
    EXPECT_NE(waitForPicture(view, [&](const QImage& picture) { return picture != first; }), first)
        << "the robot's pose did not move";

    // The map editor with the robot's map.
    const auto tabs = waitForTabs(int(tabsWithRobot.size()));
    auto buttons = openTab(tabs, tabIndex(tabsWithRobot, "File"));
    QStringList before = visibleWindows();
    pressButton(buttons[2]);
    const auto editor = waitForNewWindow(before, 60s);
    ASSERT_TRUE(editor) << saveScreen("e2e_no_map_editor").toStdString();
    std::this_thread::sleep_for(3s);
    const QImage editorPicture = grabScreen(editor->geometry);
    saveScreen("e2e_map_editor", editor->geometry);
    EXPECT_GT(pixelsNear(editorPicture, qRgb(0, 0, 0), 30), 1000) << "the editor shows no walls";
    dismiss(*editor);

    // Every window an operator opens from the main window's buttons.
    for (const WindowButton& button : windowButtons) {
        buttons = openTab(tabs, tabIndex(tabsWithRobot, button.tab));
        ASSERT_GT(buttons.size(), button.index) << button.name;
        before = visibleWindows();
        const QImage mainBefore = mainWindowPicture();
        pressButton(buttons[button.index]);
        if (button.opens == Opens::panel) {
            std::this_thread::sleep_for(2s);
            EXPECT_NE(mainWindowPicture(), mainBefore) << button.name << " showed no panel";
            saveScreen(QString("e2e_panel_") + button.name, mainWindow.geometry);
            continue;
        }
        const auto window = waitForNewWindow(before, 60s);
        EXPECT_TRUE(window) << button.name << " opened no window: " << saveScreen(QString("e2e_no_") + button.name).toStdString();
        if (!window) continue;
        saveScreen(QString("e2e_window_") + button.name, window->geometry);
        dismiss(*window);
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
