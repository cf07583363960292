// The peer-log viewer as a Chinese operator on a 1024 x 768 screen opens it,
// under a real window manager with a robot connected: docked at the bottom of
// the main window with all the height the workspace leaves above its least
// size, and at least a third of the window's height.
#include "small_screen_fixture.h"

#include "plugin_sweep.h"

#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "robots/robot_manager.h"
#include "support/simulated_robot/simulated_robot.h"

#include <QDockWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace vemo::kairon::pilot_deck::test {
namespace {

constexpr const char* peerLog = "pilotdeck.plugin.peer_log.peer_log";

class PeerLogDockZhTest : public SmallScreenTest {};

TEST_F(PeerLogDockZhTest, the_viewer_takes_a_third_of_the_window_and_all_the_workspace_leaves)
{
    runOnceInChinese();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(linkShippedPlugins(hooks.dataFolder + "/plugins"), 19);

    // The robot's clock stands until the dock is up, then it logs eight lines at once.
    constexpr int linesLogged = 8;
    std::atomic<double> robotSeconds{100};
    pilotdeck::test::SimulatedRobot robot(0, "SIM-PEERLOG", [&robotSeconds] { return robotSeconds.load(); });
    bool ready = false;
    int dockHeight = 0;
    int workspaceHeight = 0;
    int workspaceLeast = 0;
    int windowHeight = 0;
    int rows = 0;
    bool linesShown = false;
    bool leastRestored = false;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        QTimer::singleShot(0, &window, [&] {
            const auto manager = boost::dynamic_pointer_cast<RobotManager>(
                context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
            if (manager) manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
            ready = manager && QTest::qWaitFor(
                                   [] {
                                       const auto command = commandById(peerLog);
                                       return command && command->isEnabled();
                                   },
                                   20000);
            if (ready) {
                commandById(peerLog)->execute(nullptr);
                QDockWidget* dock = nullptr;
                const bool shown = QTest::qWaitFor(
                    [&] {
                        for (QDockWidget* each : window.findChildren<QDockWidget*>())
                            if (each->isVisible() && each->windowTitle() == QString::fromUtf8("对端日志")) dock = each;
                        return dock != nullptr;
                    },
                    10000);
                if (shown) {
                    // Laid out by the window, then as the operator sees it.
                    QTest::qWait(300);
                    robotSeconds = robotSeconds + linesLogged;
                    linesShown = QTest::qWaitFor(
                        [&] {
                            for (const QTableWidget* table : dock->findChildren<QTableWidget*>())
                                rows = std::max(rows, table->rowCount());
                            return rows >= linesLogged;
                        },
                        10000);
                    dockHeight = dock->height();
                    workspaceHeight = window.centralWidget()->height();
                    workspaceLeast = window.centralWidget()->minimumHeight();
                    windowHeight = window.height();
                    saveWindow(window, "peer_log_dock_at_1024x768_zh.png");
                    // The command again hides the dock: the workspace has its own least height back.
                    commandById(peerLog)->execute(nullptr);
                    leastRestored = QTest::qWaitFor(
                        [&] { return !dock->isVisible() && window.centralWidget()->minimumHeight() == 450; }, 5000);
                }
            }
            window.close();
        });
    };
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(ready) << "the peer log never became available";
    ASSERT_GT(dockHeight, 0) << "no peer-log dock came up";
    EXPECT_TRUE(linesShown) << rows << " of the robot's " << linesLogged << " lines reached the viewer";
    EXPECT_EQ(workspaceHeight, workspaceLeast) << "the dock opened " << dockHeight << " high, the workspace " << workspaceHeight << " of at least " << workspaceLeast;
    EXPECT_TRUE(leastRestored) << "the workspace kept a lower least height with no dock below it";
    EXPECT_GE(3 * dockHeight, windowHeight) << "the dock opened " << dockHeight << " high, the workspace " << workspaceHeight << " of at least " << workspaceLeast;
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
