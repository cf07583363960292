// The program as a user gets it: the installed program folder started as a
// process, every plug-in loaded, and an operator's way through its windows to a
// connected robot, by real pointer and key events on the test's own display.
// The pictures land in build/test/screenshots/ as e2e_*.png.
#include "program/command_bar.h"
#include "program/desktop.h"
#include "program/program_run.h"

#include "support/app/screenshot.h"
#include "support/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

const QStringList shippedPlugins = {
    "pilotdeck.plugin.audit_log",        "pilotdeck.plugin.config_tool",
    "pilotdeck.plugin.coverage_area",    "pilotdeck.plugin.dangerous_area",
    "pilotdeck.plugin.elevator_area",    "pilotdeck.plugin.forbidden_area",
    "pilotdeck.plugin.framegrabber",     "pilotdeck.plugin.maintenance_area",
    "pilotdeck.plugin.measure",          "pilotdeck.plugin.patrol",
    "pilotdeck.plugin.peer_log",         "pilotdeck.plugin.poi",
    "pilotdeck.plugin.relocation",       "pilotdeck.plugin.schedule_area",
    "pilotdeck.plugin.sensor_map",       "pilotdeck.plugin.simple_virtual_track",
    "pilotdeck.plugin.simple_virtual_wall", "pilotdeck.plugin.vexel_cfg_tool",
    "pilotdeck.plugin.virtualtrack",
};

const QString mainWindowTitle = "Norvane Pilotdeck";

// The tabs and their buttons, left to right, before and after a robot connects:
// the host's own and those the plug-ins add (Lidars, the two configuration
// tools, Set Map Id, the logs, the measuring tool, the patrol and POI tabs).
struct TabRow {
    const char* name;
    int buttons;
};
const std::vector<TabRow> tabsWithoutRobot = {{"File", 6}, {"View", 2}, {"Tool", 2}, {"Help", 3}};
const std::vector<TabRow> tabsWithRobot = {{"File", 6},  {"View", 2},      {"SLAM", 9},      {"Motion", 6},
                                           {"Virtual Wall", 7}, {"Tool", 2}, {"Help", 3},     {"Debug", 3},
                                           {"Diagnosis", 1},    {"Home Dock", 2}, {"Patrol", 4},
                                           {"POI", 12}};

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

int tabIndex(const std::vector<TabRow>& tabs, const char* name)
{
    const auto found = std::find_if(tabs.begin(), tabs.end(), [&](const TabRow& row) { return qstrcmp(row.name, name) == 0; });
    return found == tabs.end() ? -1 : int(found - tabs.begin());
}

// Pixels of the picture near the colour.
int pixelsNear(const QImage& image, QRgb colour, int tolerance = 24)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (std::abs(qRed(pixel) - qRed(colour)) <= tolerance && std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
                std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance)
                ++count;
        }
    return count;
}

class ProgramEndToEndTest : public ::testing::Test {
protected:
    ProgramEndToEndTest() : data(QString::fromStdString(folder.file("data"))), program(data) {}

    void TearDown() override
    {
        const int exitCode = program.stop();
        EXPECT_EQ(exitCode, 0) << "the program did not end cleanly:\n" << tail(data + ".out");
        // Unloading the plug-ins at exit logs too.
        expectAHealthyLog();
    }

    // No error and no warning of the plug-in host so far.
    void expectAHealthyLog() const
    {
        EXPECT_TRUE(program.complaints().isEmpty()) << program.complaints().join('\n').toStdString();
    }

    static std::string tail(const QString& file)
    {
        QFile output(file);
        if (!output.open(QIODevice::ReadOnly)) return {};
        return output.readAll().right(6000).toStdString();
    }

    // Starts the installed program and waits for its window and every plug-in.
    void startProgram()
    {
        ASSERT_TRUE(program.start()) << InstalledProgram::folder().toStdString();
        ASSERT_TRUE(program.waitForLog("main window shown", 120s)) << tail(data + ".out");
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (program.initializedPlugins().size() < shippedPlugins.size() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(200ms);
        const QStringList loaded = program.initializedPlugins();
        QStringList missing;
        for (const QString& id : shippedPlugins)
            if (!loaded.contains(id)) missing << id;
        EXPECT_TRUE(missing.isEmpty()) << "not loaded: " << missing.join(", ").toStdString();
        EXPECT_EQ(loaded.size(), shippedPlugins.size()) << loaded.join(", ").toStdString();
        const auto window = waitForWindow(mainWindowTitle);
        ASSERT_TRUE(window);
        mainWindow = *window;
    }

    QImage mainWindowPicture() const { return grabScreen(mainWindow.geometry); }

    // The Robots panel, its menu on "Local", Manual Connect Robot.
    void openConnectDialog(std::optional<DesktopWindow>& dialog) const
    {
        const auto buttons = openTab(waitForTabs(int(tabsWithoutRobot.size())), tabIndex(tabsWithoutRobot, "File"));
        ASSERT_EQ(buttons.size(), 6);
        pressButton(buttons[1]);
        click(onScreen(QPoint(60, 169)), 3);
        pressKeys({"Down", "Return"});
        dialog = waitForWindow("Connect to KAIRON");
        ASSERT_TRUE(dialog) << saveScreen("e2e_no_connect_dialog").toStdString();
    }

    QPoint onScreen(QPoint inWindow) const { return mainWindow.geometry.topLeft() + inWindow; }

    // Waits until the tab row shows the tabs; the row's tab centres.
    QVector<QPoint> waitForTabs(int count, std::chrono::milliseconds deadline = 90s) const
    {
        const auto end = std::chrono::steady_clock::now() + deadline;
        QVector<QPoint> tabs = tabCentres(mainWindowPicture());
        while (tabs.size() != count && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(300ms);
            tabs = tabCentres(mainWindowPicture());
        }
        return tabs;
    }

    QImage commandStrip() const
    {
        return grabScreen(QRect(mainWindow.geometry.topLeft(), QSize(mainWindow.geometry.width(), 130)));
    }

    // Shows the tab and returns its command buttons, once the strip has
    // changed to it and stands still.
    QVector<QRect> openTab(const QVector<QPoint>& tabs, int index) const
    {
        const QImage before = commandStrip();
        click(onScreen(tabs[index]));
        const auto end = std::chrono::steady_clock::now() + 10s;
        QImage shown = commandStrip();
        for (;;) {
            std::this_thread::sleep_for(200ms);
            const QImage next = commandStrip();
            const bool settled = next == shown && next != before;
            shown = next;
            if (settled || std::chrono::steady_clock::now() > end) break;
        }
        return commandButtons(mainWindowPicture());
    }

    void pressButton(const QRect& button) const { click(onScreen(button.center())); }

    // Every tab with its buttons, each saved as a picture.
    void expectTabs(const std::vector<TabRow>& expected, const QString& prefix) const
    {
        const auto tabs = waitForTabs(int(expected.size()));
        ASSERT_EQ(tabs.size(), int(expected.size())) << saveScreen(prefix + "unexpected_tabs").toStdString();
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto buttons = openTab(tabs, int(i));
            const QString name = QString(expected[i].name).toLower().replace(' ', '_');
            commandStrip().save(screenshotPath(prefix + "tab_" + name + ".png"));
            EXPECT_EQ(buttons.size(), expected[i].buttons) << expected[i].name;
        }
    }

    pilotdeck::test::TempFolder folder;
    const QString data;
    FakeRobotProcess robot{data + ".robot"};
    InstalledProgram program;
    DesktopWindow mainWindow;
};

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
    ASSERT_TRUE(robot.start()) << robot.output().toStdString();
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // The address into the dialog, Connect.
    std::optional<DesktopWindow> dialog;
    ASSERT_NO_FATAL_FAILURE(openConnectDialog(dialog));
    typeText("127.0.0.1");
    pressKeys({"Tab", "ctrl+a"});
    typeText(QString::number(robot.port()));
    saveScreen("e2e_connect_dialog", dialog->geometry);
    pressKeys({"Return"});
    ASSERT_TRUE(program.waitForLog("connect and init OK.", 60s)) << robot.output().toStdString();
    ASSERT_TRUE(program.waitForLog("sync full map update done", 60s));
    ASSERT_NO_FATAL_FAILURE(expectTabs(tabsWithRobot, "e2e_robot_"));

    // The live view: the map's walls, the laser scan's area and a robot that moves.
    const QRect view(mainWindow.geometry.topLeft() + QPoint(262, 165), QSize(760, 575));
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
