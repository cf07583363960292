// The program on a 1024 x 768 screen under a real window manager, as on a
// small laptop: the main window's frame lies on the screen, and the status bar
// a connected robot shows is on it too, framed and maximised; under Chinese the
// map position shows whole and keeps clear of the rest; in English and in 中文
// every field a robot charging on its dock fills lies inside the window, whole
// or cut with its whole text as its tool tip.
#include "main/nrvn_pilot_deck_main_window.h"
#include "program_files.h"
#include "small_screen_fixture.h"

#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "host_api/widgets/elided_label.h"
#include "main/find_service.h"
#include "robots/robot_manager.h"
#include "support/app/cut_texts.h"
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

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

TEST_F(SmallScreenTest, under_chinese_the_map_position_shows_whole_beside_the_connection)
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
    // The fields leave the position room in Chinese; where they do not, it ends in "…" (the test below).
    EXPECT_EQ(shown.toStdString(), "(0.941, 2.176)");
    EXPECT_EQ(toolTip.toStdString(), "");
    EXPECT_LE(positionRight, connectionLeft) << "the map position runs into the connection";
    EXPECT_FALSE(screenshot.empty());
}

// One language of the status bar, with the words it shows for a robot charging on its dock.
struct BarLanguage {
    const char* name;
    bool chinese;
    const char* connected;
    const char* onDock;
};

class SmallScreenStatusBarTest : public SmallScreenTest, public ::testing::WithParamInterface<BarLanguage> {};

// One field of the bar as it was shown, in screen coordinates.
struct ShownField {
    QString text;
    QString wholeText;
    QString toolTip;
    QRect place;
    std::vector<std::string> cut;
};

std::vector<ShownField> shownFields(QStatusBar& bar)
{
    std::vector<ShownField> fields;
    for (QLabel* label : bar.findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        const auto* elided = qobject_cast<ElidedLabel*>(label);
        fields.push_back({label->text(), elided ? elided->fullText() : label->text(), label->toolTip(),
                          QRect(label->mapToGlobal(QPoint(0, 0)), label->size()), cutTextsOf(*label)});
    }
    std::sort(fields.begin(), fields.end(),
              [](const ShownField& a, const ShownField& b) { return a.place.x() < b.place.x(); });
    return fields;
}

std::string describeFields(const std::vector<ShownField>& fields)
{
    std::ostringstream out;
    for (const ShownField& field : fields)
        out << "\n  " << field.place.x() << ".." << field.place.right() << " \"" << field.text.toStdString() << "\"";
    return out.str();
}

TEST_P(SmallScreenStatusBarTest, each_field_of_a_charging_robot_lies_in_the_window_whole_or_with_its_text_as_tool_tip)
{
    const BarLanguage& language = GetParam();
    if (language.chinese) runOnceInChinese();
    pilotdeck::test::SimulatedRobot robot(0, "SIM-STATUS-BAR");
    robot.chargeOnDock();
    bool filled = false;
    bool framed = false;
    QRect window;
    QRect screen;
    std::vector<ShownField> fields;
    std::string screenshot;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& main) {
        ASSERT_TRUE(connectToRobot(robot.port()));
        const QList<QLabel*>& labels = main.statusLabels();
        filled = QTest::qWaitFor(
            [&] {
                return labels[0]->text() == language.connected && labels[8]->text() == language.onDock &&
                       labels[4]->text().endsWith(QChar(0x2103)) && labels[9]->text() != "---";
            },
            schedule::deadlineMs(schedule::connectedAndPolled({"map", "kdkState", "baseHealthInfo", "homeDockDesc"})));
        framed = QTest::qWaitFor([&] { return framedOnScreen(main) && main.statusBar()->isVisible(); }, 10000);
        // The cursor over the far corner of a large site.
        main.onRealPosOfMapView(QPointF(-112.941, 102.176));
        QApplication::processEvents();
        window = QRect(main.mapToGlobal(QPoint(0, 0)), main.size());
        screen = main.screen()->geometry();
        fields = shownFields(*main.statusBar());
        const QString path = screenshotPath(QString("status_bar_1024x768_%1.png").arg(language.name));
        if (QGuiApplication::primaryScreen()->grabWindow(0).save(path)) screenshot = path.toStdString();
        QTimer::singleShot(0, &main, &QWidget::close);
    };
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(filled) << describeFields(fields);
    EXPECT_TRUE(framed) << window;
    EXPECT_EQ(fields.size(), 13u) << describeFields(fields);
    int previousRight = window.left() - 1;
    for (const ShownField& field : fields) {
        const std::string text = field.wholeText.toStdString();
        EXPECT_TRUE(window.contains(field.place) && screen.contains(field.place))
            << text << " at " << field.place << " in " << window << describeFields(fields);
        EXPECT_GT(field.place.left(), previousRight) << text << " runs into the field before it" << describeFields(fields);
        previousRight = field.place.right();
        if (!field.cut.empty()) {
            EXPECT_EQ(field.toolTip.toStdString(), text) << field.cut.front();
        }
    }
    EXPECT_FALSE(screenshot.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, SmallScreenStatusBarTest,
                         ::testing::Values(BarLanguage{"en", false, "Connected", "On Dock"},
                                           BarLanguage{"zh", true, "已连接", "在充电桩上"}),
                         [](const ::testing::TestParamInfo<BarLanguage>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vemo::kairon::pilot_deck::test
