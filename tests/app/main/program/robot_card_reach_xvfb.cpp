// The connected robot's Disconnect in reach on a 1024 x 768 screen under a
// real window manager, in each dock layout the program's own commands make
// and in both languages: with the docks opened in the row's order and the
// simulated robot connected, the card's button lies whole on the screen and
// inside the Robots list's shown area, where the X server has the window, as
// the dock opened; one real click on it disconnects the robot.
#include "small_screen_fixture.h"

#include "plugin_sweep.h"

#include "context/application_context.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "program/desktop.h"
#include "robots/nrvn_auto_discovery_widget.h"
#include "robots/nrvn_device_entry_view.h"
#include "robots/robot_manager.h"
#include "services/i_robot_info_manager.h"
#include "support/app/schedule_deadline.h"
#include "support/app/x_geometry.h"
#include "support/simulated_robot/simulated_robot.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDockWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;

constexpr const char* robotsDock = "com.norvane.kairon.pilot_deck.command_connect_robots";
constexpr const char* lidarsDock = "pilotdeck.plugin.framegrabber.command_lidars";
constexpr const char* peerLogDock = "pilotdeck.plugin.peer_log.peer_log";
constexpr const char* auditLogDock = "pilotdeck.plugin.audit_log.audit_log";

// Bounds a hang only: a loaded machine takes seconds to frame and lay out a window.
constexpr int reachShownDeadlineMs = 20000;

struct DockLayoutRow {
    const char* label;
    bool chinese;
    // The robot and another are in the history from a run before.
    bool remembered;
    // Opened by their commands before the robot connects, in order.
    std::vector<const char*> before;
    // Opened once it is connected: these commands need a robot.
    std::vector<const char*> after;
};

void PrintTo(const DockLayoutRow& row, std::ostream* out) { *out << row.label; }

const DockLayoutRow dockLayouts[] = {
    {"zh_robots_alone", true, false, {robotsDock}, {}},
    {"zh_robots_then_lidars", true, false, {robotsDock, lidarsDock}, {}},
    {"zh_lidars_then_robots", true, false, {lidarsDock, robotsDock}, {}},
    {"zh_lidars_robots_and_peer_log", true, false, {lidarsDock, robotsDock}, {peerLogDock}},
    {"zh_robots_lidars_and_audit_log", true, false, {robotsDock, lidarsDock}, {auditLogDock}},
    {"zh_remembered_lidars_robots_and_peer_log", true, true, {lidarsDock, robotsDock}, {peerLogDock}},
    {"en_robots_alone", false, false, {robotsDock}, {}},
    {"en_robots_then_lidars", false, false, {robotsDock, lidarsDock}, {}},
    {"en_lidars_then_robots", false, false, {lidarsDock, robotsDock}, {}},
    {"en_lidars_robots_and_peer_log", false, false, {lidarsDock, robotsDock}, {peerLogDock}},
    {"en_robots_lidars_and_audit_log", false, false, {robotsDock, lidarsDock}, {auditLogDock}},
    {"en_remembered_robots_alone", false, true, {robotsDock}, {}},
};

// The simulated robot remembered after another, as the manual connections of earlier runs leave them.
void rememberRobots(int port)
{
    const auto info = boost::dynamic_pointer_cast<IRobotInfoManager>(
        context::getApplicationContext()->findServiceByType(typeid(IRobotInfoManager)));
    info->addRobotAddress("127.0.0.1", NrvnAutoDiscoveryWidget::defaultRobotPort);
    info->addRobotAddress("127.0.0.1", port);
}

// Runs the command as its button does, once it is enabled; whether a new dock showed.
bool dockOpened(NrvnPilotDeckMainWindow& window, const char* id)
{
    const QList<QDockWidget*> before = window.findChildren<QDockWidget*>();
    const auto command = commandById(id);
    if (!command || !QTest::qWaitFor([&] { return command->isEnabled(); }, reachShownDeadlineMs)) return false;
    command->execute(nullptr);
    return QTest::qWaitFor(
        [&] {
            for (QDockWidget* dock : window.findChildren<QDockWidget*>())
                if (!before.contains(dock) && dock->isVisible()) return true;
            return false;
        },
        reachShownDeadlineMs);
}

// The connected card's Disconnect, or null.
QAbstractButton* connectedCardButton(NrvnAutoDiscoveryWidget& robots)
{
    const QString disconnect =
        QCoreApplication::translate("vemo::kairon::pilot_deck::NrvnDeviceEntryView", "Disconnect");
    for (QTreeWidgetItemIterator at(&robots); *at != nullptr; ++at) {
        NrvnDeviceEntryView* entry = robots.entryOf(*at);
        auto* button = entry ? entry->findChild<QAbstractButton*>("ConnectButton") : nullptr;
        if (button != nullptr && entry->isConnected() && button->text() == disconnect) return button;
    }
    return nullptr;
}

QDockWidget* dockOf(QWidget& widget)
{
    for (QWidget* up = &widget; up != nullptr; up = up->parentWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(up)) return dock;
    return nullptr;
}

// Where the button lies and what of the list shows, as the X server has the window.
struct ButtonReach {
    QRect button;
    QRect shown;
    bool inReach() const { return !button.isEmpty() && shown.contains(button); }
};

ButtonReach reachOf(QAbstractButton& button, NrvnAutoDiscoveryWidget& robots)
{
    QDockWidget* dock = dockOf(robots);
    if (!button.isVisible() || dock == nullptr || !dock->isVisible()) return {};
    const QRect screen(0, 0, 1024, 768);
    const QRect shown = xGeometryInWindow(*robots.viewport()) & xGeometryInWindow(*dock) & screen;
    return {xGeometryInWindow(button), shown};
}

std::string printed(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

class RobotCardReachTest : public SmallScreenTest, public ::testing::WithParamInterface<DockLayoutRow> {};

TEST_P(RobotCardReachTest, the_connected_cards_disconnect_is_in_sight_and_one_click_disconnects)
{
    const DockLayoutRow& row = GetParam();
    pilotdeck::test::SimulatedRobot robot(0, "SIM-REACH");
    if (row.chinese || row.remembered)
        runOnce([&] {
            if (row.chinese) chooseChinese();
            if (row.remembered) rememberRobots(robot.port());
        });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(linkShippedPlugins(hooks.dataFolder + "/plugins"), 19);

    std::string failed;
    ButtonReach reach;
    bool disconnected = false;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        QTimer::singleShot(0, &window, [&] {
            const auto manager = boost::dynamic_pointer_cast<RobotManager>(
                context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
            for (const char* id : row.before)
                if (failed.empty() && !dockOpened(window, id)) failed = std::string(id) + " opened no dock";
            NrvnAutoDiscoveryWidget* robots = window.findChild<NrvnAutoDiscoveryWidget*>();
            if (failed.empty() && (manager == nullptr || robots == nullptr)) failed = "no robot manager or no list";
            QAbstractButton* button = nullptr;
            if (failed.empty()) {
                manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
                if (!QTest::qWaitFor([&] { return (button = connectedCardButton(*robots)) != nullptr; },
                                     schedule::deadlineMs(schedule::connected())))
                    failed = "no card came up connected";
            }
            for (const char* id : row.after)
                if (failed.empty() && !dockOpened(window, id)) failed = std::string(id) + " opened no dock";
            if (failed.empty()) {
                // As the window lays its docks out: in reach once it stands still, or never.
                ButtonReach last;
                (void)QTest::qWaitFor(
                    [&] {
                        last = std::exchange(reach, reachOf(*button, *robots));
                        return reach.inReach() && reach.button == last.button && reach.shown == last.shown;
                    },
                    reachShownDeadlineMs);
                saveWindow(window, QString("robot_card_reach_%1.png").arg(row.label));
                if (reach.inReach()) {
                    click(reach.button.center());
                    disconnected = QTest::qWaitFor([&] { return manager->getSelectedRobot() == nullptr; },
                                                   reachShownDeadlineMs);
                }
            }
            window.close();
        });
    };
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(failed, "");
    EXPECT_TRUE(reach.inReach()) << "the Disconnect lies at " << printed(reach.button) << ", the list shows "
                                 << printed(reach.shown);
    EXPECT_TRUE(disconnected) << "one click on the Disconnect left the robot connected";
}

INSTANTIATE_TEST_SUITE_P(DockLayouts, RobotCardReachTest, ::testing::ValuesIn(dockLayouts),
                         [](const ::testing::TestParamInfo<DockLayoutRow>& info) { return info.param.label; });

} // namespace
} // namespace vemo::kairon::pilot_deck::test
