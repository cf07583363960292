// The program on a 1024 x 768 screen under a real window manager, as on a
// small laptop: the main window's frame lies on the screen, and the status bar
// a connected robot shows is on it too, framed and maximised; under Chinese the
// map position that finds no room left ends in "…" and keeps clear of the rest.
#include "main/nrvn_pilot_deck_main_window.h"
#include "program_files.h"
#include "small_screen_fixture.h"

#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "host_api/widgets/elided_label.h"
#include "main/find_service.h"
#include "robots/robot_manager.h"
#include "support/app/qt_printers.h"
#include "support/app/schedule_deadline.h"
#include "support/app/screenshot.h"
#include "support/connect_replies.h"
#include "support/fake_robot.h"
#include "support/simulated_robot/simulated_robot.h"
#include "workspace/pilot_deck_main_service.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;

// Where the window and its status bar were, in screen coordinates.
struct Placement {
    QRect screen;
    QRect available;
    QRect frame;
    QRect statusBar;
    bool statusBarShown = false;
};

Placement placementOf(NrvnPilotDeckMainWindow& window)
{
    QStatusBar& bar = *window.statusBar();
    return {window.screen()->geometry(), window.screen()->availableGeometry(), window.frameGeometry(),
            QRect(bar.mapToGlobal(QPoint(0, 0)), bar.size()), bar.isVisible()};
}

bool framedOnScreen(NrvnPilotDeckMainWindow& window)
{
    return window.frameGeometry() != window.geometry() &&
           window.screen()->availableGeometry().contains(window.frameGeometry());
}

// Asks the program's robot manager to connect to the robot on the port; whether there is one.
bool connectToRobot(uint16_t port)
{
    const auto manager = boost::dynamic_pointer_cast<RobotManager>(
        context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
    if (!manager) return false;
    manager->connectToRobotByInputIP(port, "127.0.0.1");
    return true;
}

TEST_F(SmallScreenTest, the_framed_main_window_and_a_connected_robots_status_bar_lie_on_the_screen_also_maximised)
{
    pilotdeck::test::FakeRobot robot;
    pilotdeck::test::answerConnectRequests(robot);
    bool connected = false;
    bool fitted = false;
    bool maximised = false;
    Placement framed;
    Placement filling;
    std::string screenshot;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        ASSERT_TRUE(connectToRobot(robot.port()));
        connected = QTest::qWaitFor([&] { return window.connectionLabel()->text() == "Connected"; },
                                    schedule::deadlineMs(schedule::connected()));
        fitted = QTest::qWaitFor([&] { return framedOnScreen(window) && window.statusBar()->isVisible(); }, 10000);
        framed = placementOf(window);
        // The robot's scene drawn at the fitted size, for the picture.
        const auto facade = boost::dynamic_pointer_cast<PilotDeckMainService>(
            context::getApplicationContext()->findServiceByType(typeid(IPilotDeckMain)));
        ASSERT_TRUE(facade);
        int frames = 0;
        QObject::connect(facade.get(), &PilotDeckMainService::signalPDMainUpdate, [&frames] { ++frames; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return frames >= 10; }, 10000)) << frames << " frames";
        const QString path = screenshotPath("main_window_1024x768.png");
        if (QGuiApplication::primaryScreen()->grabWindow(0).save(path)) screenshot = path.toStdString();
        window.showMaximized();
        maximised = QTest::qWaitFor([&] { return window.isMaximized() && framedOnScreen(window); }, 10000);
        filling = placementOf(window);
        QTimer::singleShot(0, &window, &QWidget::close);
    };

    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(connected);
    EXPECT_EQ(framed.screen, QRect(0, 0, 1024, 768));
    EXPECT_TRUE(fitted) << framed.frame << " on " << framed.available;
    for (const Placement& placed : {framed, filling}) {
        EXPECT_TRUE(placed.statusBarShown);
        EXPECT_TRUE(placed.screen.contains(placed.statusBar)) << placed.statusBar << " on " << placed.screen;
    }
    EXPECT_TRUE(maximised) << filling.frame << " on " << filling.available;
    EXPECT_FALSE(screenshot.empty());
}

TEST_F(SmallScreenTest, under_chinese_a_map_position_without_room_ends_in_an_ellipsis_beside_the_connection)
{
    hooks.windowShown = [](NrvnPilotDeckMainWindow& window) {
        const auto config = findService<IConfigManager>(*context::getApplicationContext());
        ASSERT_TRUE(config);
        config->setValue("language", QString("zh"));
        QTimer::singleShot(0, &window, &QWidget::close);
    };
    ASSERT_EQ(run(), 0);

    // A robot that reports its battery, temperature, localisation and room, as the operator's did.
    pilotdeck::test::SimulatedRobot robot(0, "SIM-SMALL-SCREEN");
    QString connection;
    QString shown;
    QString toolTip;
    int positionRight = -1;
    int connectionLeft = -1;
    std::string screenshot;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        ASSERT_TRUE(connectToRobot(robot.port()));
        const QLabel& mapSize = *window.statusLabels()[9];
        // The robot's own words fill the bar one report after the other: until its
        // temperature and dock state are there, the position has room to spare.
        const QLabel& temperature = *window.statusLabels()[4];
        const QLabel& dock = *window.statusLabels()[8];
        static_cast<void>(QTest::qWaitFor([&] {
            return window.connectionLabel()->text() == "已连接" && mapSize.text() != "---"
                && temperature.text().endsWith(QChar(0x2103)) && dock.text() != "---";
        }, schedule::deadlineMs(schedule::connectedAndPolled({"map", "kdkState", "baseHealthInfo", "homeDockDesc"}))));
        static_cast<void>(QTest::qWaitFor([&] { return framedOnScreen(window) && window.statusBar()->isVisible(); }, 10000));
        connection = window.connectionLabel()->text();
        // The cursor over the map, as in the picture the operator took.
        window.onRealPosOfMapView(QPointF(0.941, 2.176));
        QApplication::processEvents();
        const ElidedLabel& position = *window.positionLabel();
        shown = position.text();
        toolTip = position.toolTip();
        positionRight = position.mapToGlobal(QPoint(position.width(), 0)).x();
        connectionLeft = window.connectionLabel()->mapToGlobal(QPoint(0, 0)).x();
        const QString path = screenshotPath("main_window_1024x768_zh.png");
        if (QGuiApplication::primaryScreen()->grabWindow(0).save(path)) screenshot = path.toStdString();
        QTimer::singleShot(0, &window, &QWidget::close);
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(connection.toStdString(), "已连接");
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(toolTip.toStdString(), "(0.941, 2.176)");
    EXPECT_LE(positionRight, connectionLeft) << "the map position runs into the connection";
    EXPECT_FALSE(screenshot.empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
