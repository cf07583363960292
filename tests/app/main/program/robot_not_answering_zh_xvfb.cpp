// A robot that stops answering but keeps its connection, and one that is lost
// and retried, as a Chinese operator on a 1024 x 768 screen sees them: the
// card and the status bar say it does not answer, then connected again once
// it answers; meanwhile, and while it is retried, the status bar shows none
// of its last values and the map not its last pose, and while it is retried
// its controls wait for it until it is back. Its health error's warning icon,
// its laser fan and its sonar's marker go with its model meanwhile and come
// back once it answers.
#include "small_screen_fixture.h"

#include "plugin_sweep.h"

#include "context/application_context.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/services/i_config_manager.h"
#include "layers/i_robot_warning_icon.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "robots/nrvn_auto_discovery_widget.h"
#include "robots/nrvn_device_entry_view.h"
#include "robots/robot_manager.h"
#include "scene/irr_visual_front_end_impl.h"
#include "scene/objects/laser_frame3d_object.h"
#include "scene/objects/laser_frame_scene_node.h"
#include "views/nrvn_main_frm_map_view.h"
#include "views/nrvn_workspace_widget.h"
#include "support/app/schedule_deadline.h"
#include "support/simulated_robot/simulated_robot.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

boost::shared_ptr<IConfigManager> programConfig()
{
    return boost::dynamic_pointer_cast<IConfigManager>(
        context::getApplicationContext()->findServiceByType(typeid(IConfigManager)));
}

// The robot's own labels of the status bar: localisation, temperature, battery, DC in, charging, dock.
std::vector<std::string> robotValues(NrvnPilotDeckMainWindow& window)
{
    std::vector<std::string> texts;
    for (int i = 3; i <= 8; ++i) texts.push_back(window.statusLabels().at(i)->text().toStdString());
    return texts;
}

// Whether the map's last paint drew the robot's warning icon.
bool warningIconDrawn()
{
    const auto layers = boost::dynamic_pointer_cast<ILayerManager>(
        context::getApplicationContext()->findServiceByType(typeid(ILayerManager)));
    const auto icon =
        layers ? boost::dynamic_pointer_cast<IRobotWarningIcon>(layers->layerById("kairon.pilot_deck.layer.robot"))
               : nullptr;
    return icon && icon->warningShown();
}

robot_platforms::kairon::gui::IrrVisualFrontEndImpl* mapFrontEnd(NrvnPilotDeckMainWindow& window)
{
    return window.workspaceWidget()->mapView()->frontEnd();
}

// Whether the map's laser fan holds a scan and is shown.
bool laserFanDrawn(NrvnPilotDeckMainWindow& window)
{
    const auto layers = boost::dynamic_pointer_cast<ILayerManager>(
        context::getApplicationContext()->findServiceByType(typeid(ILayerManager)));
    const auto laser = layers ? layers->layerById("kairon.pilot_deck.layer.laser") : nullptr;
    if (!laser || !mapFrontEnd(window)) return false;
    for (const auto& object : laser->objects(mapFrontEnd(window))) {
        const auto fan = boost::dynamic_pointer_cast<robot_platforms::kairon::gui::obj::LaserFrame3DObject>(object);
        if (!fan || !fan->isVisible()) continue;
        irr::scene::IMesh* mesh = fan->laserNode()->getMesh();
        if (mesh->getMeshBufferCount() && mesh->getMeshBuffer(0)->getIndexCount()) return true;
    }
    return false;
}

// Whether a sensor marker's label with this text is shown over the map.
bool sensorLabelShown(NrvnPilotDeckMainWindow& window, const wchar_t* text)
{
    const auto frontEnd = mapFrontEnd(window);
    if (!frontEnd) return false;
    const auto& labels = frontEnd->sceneManager()->getGUIEnvironment()->getRootGUIElement()->getChildren();
    for (auto label = labels.begin(); label != labels.end(); ++label)
        if ((*label)->isVisible() && std::wstring((*label)->getText()) == text) return true;
    return false;
}

namespace schedule = pilotdeck::test::schedule;

// The status bar's robot values: the device status, the power status and the base's health.
const std::initializer_list<std::string_view> statusBarPolls{"kdkState", "baseHealthInfo"};
// The warning icon, the laser fan and the sonar's marker: the base's health, the scan and the sensor values.
const std::initializer_list<std::string_view> drawnPolls{"baseHealthInfo", "laser", "impactSensorValues"};

// Paints that reach the state within a few frames.
constexpr int framesMs = 5000;

const std::vector<std::string> unknownValues{"定位质量：---", "---", "电量：---%", "---", "---", "---"};

struct Seen {
    std::string connected;
    std::vector<std::string> valuesWhileAnswering;
    std::string cardNotAnswering;
    std::string statusNotAnswering;
    std::vector<std::string> valuesNotAnswering;
    bool poseKnownNotAnswering = true;
    std::string cardAnsweringAgain;
    std::string statusAnsweringAgain;
    std::vector<std::string> valuesAnsweringAgain;
    std::string statusRetried;
    std::vector<std::string> valuesRetried;
    bool poseKnownRetried = true;
    std::vector<std::string> enabledRetried;
    bool goHomeBack = false;
    std::vector<std::string> tabsBack;
};

class RobotNotAnsweringZhTest : public SmallScreenTest {};

TEST_F(RobotNotAnsweringZhTest, a_silent_robot_is_shown_not_answering_and_its_last_values_as_unknown)
{
    runOnceInChinese();

    pilotdeck::test::SimulatedRobot robot(0, "SIM-QUIET");
    Seen seen;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        QTimer::singleShot(0, &window, [&] {
            if (const auto robots = commandById("com.norvane.kairon.pilot_deck.command_connect_robots"))
                robots->execute(nullptr);
            QApplication::processEvents();
            auto* list = window.findChild<NrvnAutoDiscoveryWidget*>();
            const auto manager = boost::dynamic_pointer_cast<RobotManager>(
                context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
            if (list == nullptr || !manager) {
                seen.connected = list == nullptr ? "no robot list" : "no robot manager";
                window.close();
                return;
            }
            const auto card = [list] {
                NrvnDeviceEntryView* entry = list->currentEntry();
                return entry ? entry->findChild<QLabel*>("DeviceState")->text().toStdString() : "no card";
            };
            // The device status has come: the robot is polled as usual.
            const auto statusShown = [&window] { return window.statusLabels().at(4)->text() != "---"; };
            // What the map's robot layer and the status bar read.
            const auto poseKnown = [&window] { return window.robotData()->isStatusKnown(); };
            manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
            if (!QTest::qWaitFor([&] { return manager->getSelectedRobot() && statusShown(); },
                                 schedule::deadlineMs(schedule::connectedAndPolled(statusBarPolls)))) {
                seen.connected = "not connected";
                window.close();
                return;
            }
            seen.connected = card();
            seen.valuesWhileAnswering = robotValues(window);

            robot.stopAnswering();
            static_cast<void>(
                QTest::qWaitFor([&] { return card() == "未响应"; }, schedule::deadlineMs(schedule::notAnsweringSaid())));
            QApplication::processEvents();
            seen.cardNotAnswering = card();
            seen.statusNotAnswering = window.connectionLabel()->text().toStdString();
            seen.valuesNotAnswering = robotValues(window);
            seen.poseKnownNotAnswering = poseKnown();
            saveWindow(window, "robot_not_answering_zh_status_bar.png");

            robot.resumeAnswering();
            static_cast<void>(
                QTest::qWaitFor([&] { return card() == "已连接" && statusShown(); },
                                schedule::deadlineMs(schedule::answeringAgainSaid() +
                                                     schedule::polledItemsAnswered(statusBarPolls))));
            seen.cardAnsweringAgain = card();
            seen.statusAnsweringAgain = window.connectionLabel()->text().toStdString();
            seen.valuesAnsweringAgain = robotValues(window);

            programConfig()->setValue("connect.max_reconnect_times", QString("1"));
            robot.dropConnections();
            static_cast<void>(QTest::qWaitFor([&] { return window.connectionLabel()->text() == "正在重连(1)"; },
                                              schedule::deadlineMs(schedule::retrySaid())));
            QApplication::processEvents();
            seen.statusRetried = window.connectionLabel()->text().toStdString();
            seen.valuesRetried = robotValues(window);
            seen.poseKnownRetried = poseKnown();
            for (const auto& command : allCommands())
                if (command->isEnabled()) seen.enabledRetried.push_back(command->getId());
            saveWindow(window, "robot_retried_zh_status_bar.png");

            // Back on the network before the attempt: its controls and their tab come back.
            robot.acceptConnections();
            static_cast<void>(QTest::qWaitFor(
                [&] { return window.connectionLabel()->text() == "已连接" && statusShown(); },
                schedule::deadlineMs(schedule::reconnected() + schedule::polledOnceEach(statusBarPolls))));
            QApplication::processEvents();
            const auto home = commandById("com.norvane.kairon.pilot_deck.command_gohome");
            seen.goHomeBack = home && home->isEnabled();
            for (int i = 0; i < window.topMenuWidget()->count(); ++i)
                seen.tabsBack.push_back(window.topMenuWidget()->tabText(i).toStdString());
            window.close();
        });
    };
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(seen.connected, "已连接");
    EXPECT_NE(seen.valuesWhileAnswering, unknownValues);
    EXPECT_EQ(seen.cardNotAnswering, "未响应");
    EXPECT_EQ(seen.statusNotAnswering, "未响应");
    EXPECT_EQ(seen.valuesNotAnswering, unknownValues);
    EXPECT_FALSE(seen.poseKnownNotAnswering) << "the map still shows the last pose";
    EXPECT_EQ(seen.cardAnsweringAgain, "已连接");
    EXPECT_EQ(seen.statusAnsweringAgain, "已连接");
    EXPECT_NE(seen.valuesAnsweringAgain, unknownValues);
    EXPECT_EQ(seen.statusRetried, "正在重连(1)");
    EXPECT_EQ(seen.valuesRetried, unknownValues);
    EXPECT_FALSE(seen.poseKnownRetried) << "the map still shows the last pose";
    // What needs the robot waits for it; the views and the windows do not.
    const std::string host = "com.norvane.kairon.pilot_deck.command_";
    for (const char* needsRobot : {"gohome", "moveforward", "cancelaction", "moveto", "setwaypoint", "clearmap",
                                   "syncmap", "togglemapping", "togglelocalization", "maperaser_white",
                                   "drawlinewall", "registerhomedock", "removehomedock"})
        EXPECT_THAT(seen.enabledRetried, testing::Not(testing::Contains(host + needsRobot)));
    EXPECT_THAT(seen.enabledRetried, testing::Contains(host + "zoomin"));
    EXPECT_TRUE(seen.goHomeBack);
    EXPECT_THAT(seen.tabsBack, testing::Contains("运动"));
}

// A robot that reports a health error, scans and has its sonar ahead of a
// wall: its icon over the robot on the map, its laser fan and its sonar's
// marker go with its model while the robot does not answer and while it is
// retried, and come back each time it answers again.
TEST_F(RobotNotAnsweringZhTest, the_warning_icon_laser_fan_and_sonar_go_with_the_robot_model_while_silent_or_retried)
{
    runOnceInChinese();

    // Held one second into its lap, where its sonar reads the wall ahead: lapping on, it
    // would leave the wall for most of the lap, and the marker would come back with
    // the lap rather than with the robot's answers.
    pilotdeck::test::SimulatedRobot robot(0, "SIM-FAULTY", [] { return 1.0; }, true);
    // The warning icon, the laser fan and the sonar marker.
    using Drawn = std::vector<bool>;
    const Drawn all{true, true, true};
    const Drawn none{false, false, false};
    struct Seen {
        bool connected = false;
        Drawn notAnswering;
        Drawn answeringAgain;
        Drawn retried;
        Drawn back;
    } seen;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        QTimer::singleShot(0, &window, [&] {
            const auto manager = boost::dynamic_pointer_cast<RobotManager>(
                context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
            if (!manager) {
                window.close();
                return;
            }
            const auto connection = [&window] { return window.connectionLabel()->text(); };
            const auto drawnNow = [&window] {
                return Drawn{warningIconDrawn(), laserFanDrawn(window), sensorLabelShown(window, L"Sonar#3")};
            };
            // Gone at once; back with the next answers of their items.
            const auto drawn = [&](const Drawn& state) {
                const int deadline =
                    state == none ? framesMs : schedule::deadlineMs(schedule::polledItemsAnswered(drawnPolls));
                static_cast<void>(QTest::qWaitFor([&] { return drawnNow() == state; }, deadline));
                return drawnNow();
            };
            manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
            seen.connected = QTest::qWaitFor(
                [&] { return manager->getSelectedRobot() && connection() == "已连接" && drawnNow() == all; },
                schedule::deadlineMs(schedule::connectedAndPolled(drawnPolls)));
            if (!seen.connected) {
                window.close();
                return;
            }

            robot.stopAnswering();
            static_cast<void>(
                QTest::qWaitFor([&] { return connection() == "未响应"; }, schedule::deadlineMs(schedule::notAnsweringSaid())));
            seen.notAnswering = drawn(none);
            saveWindow(window, "robot_not_answering_zh_no_warning_icon.png");

            robot.resumeAnswering();
            static_cast<void>(QTest::qWaitFor([&] { return connection() == "已连接"; },
                                              schedule::deadlineMs(schedule::answeringAgainSaid())));
            seen.answeringAgain = drawn(all);

            programConfig()->setValue("connect.max_reconnect_times", QString("1"));
            robot.dropConnections();
            static_cast<void>(QTest::qWaitFor([&] { return connection() == "正在重连(1)"; },
                                              schedule::deadlineMs(schedule::retrySaid())));
            seen.retried = drawn(none);
            saveWindow(window, "robot_retried_zh_no_warning_icon.png");

            robot.acceptConnections();
            static_cast<void>(
                QTest::qWaitFor([&] { return connection() == "已连接"; }, schedule::deadlineMs(schedule::reconnected())));
            seen.back = drawn(all);
            saveWindow(window, "robot_back_zh_warning_icon.png");
            window.close();
        });
    };
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(seen.connected) << "the robot's error, scan or sonar never showed";
    EXPECT_EQ(seen.notAnswering, none) << "drawn while the robot does not answer";
    EXPECT_EQ(seen.answeringAgain, all);
    EXPECT_EQ(seen.retried, none) << "drawn while the robot is retried";
    EXPECT_EQ(seen.back, all);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
