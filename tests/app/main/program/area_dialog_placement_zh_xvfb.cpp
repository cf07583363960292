// The elevator area's add dialog as a Chinese operator on a 1024 x 768 screen
// meets it, through the program's own Qt runner under a real window manager:
// drawn on the map again and again, the dialog opens centred over the main
// window as its transient every time, though the plug-in makes it without a
// parent.
#include "small_screen_fixture.h"

#include "plugin_sweep.h"

#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "host_api/widgets/prompt_runner.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "robots/robot_manager.h"
#include "support/app/qt_printers.h"
#include "support/app/schedule_deadline.h"
#include "support/app/transient_for.h"
#include "support/app/x_geometry.h"
#include "support/simulated_robot/simulated_robot.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;

constexpr const char* drawElevatorArea = "pilotdeck.plugin.elevator_area.command_drawelevatorarea";

class AreaDialogPlacementZhTest : public SmallScreenTest {};

TEST_F(AreaDialogPlacementZhTest, the_elevator_add_dialog_opens_centred_over_the_map_window_as_its_transient_each_time)
{
    runOnceInChinese();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(linkShippedPlugins(hooks.dataFolder + "/plugins"), 19);

    pilotdeck::test::SimulatedRobot robot(0, "SIM-ELEVATOR");
    bool ready = false;
    constexpr int openings = 20;
    int seen = 0;
    std::string dialogClass;
    // Where the X server has them, not Qt's idea, which lags while openbox frames the dialog.
    std::vector<QRect> dialogPlaces;
    QRect mainPlace;
    WId transient = 0;
    WId mainWindow = 0;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        QTimer::singleShot(0, &window, [&] {
            const auto manager = boost::dynamic_pointer_cast<RobotManager>(
                context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
            if (manager) manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
            ready = manager && QTest::qWaitFor(
                                   [manager] {
                                       const auto draw = commandById(drawElevatorArea);
                                       return manager->getSelectedRobot() != nullptr && draw && draw->isEnabled();
                                   },
                                   schedule::deadlineMs(schedule::connectedAndPolled({"map"})));
            if (!ready) {
                window.close();
                return;
            }
            mainPlace = xGeometry(window);
            mainWindow = window.winId();
            // The dialog is read once the window manager has framed it, then refused.
            QElapsedTimer clock;
            clock.start();
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                // openbox gives the focus to a window it has placed and framed.
                const bool framed = dialog != nullptr && dialog->isVisible() && dialog->isActiveWindow();
                if (!framed) {
                    if (clock.elapsed() > 10000) look.stop();
                    return;
                }
                look.stop();
                QApplication::processEvents();
                dialogClass = dialog->metaObject()->className();
                dialogPlaces.push_back(xGeometry(*dialog));
                transient = transientFor(*dialog);
                if (++seen == openings) saveWindow(window, "elevator_add_dialog_over_map_zh.png");
                dialog->reject();
            });
            // The program's own runner, as the operator's program runs it; a refused
            // dialog leaves the drawing on for the next drag.
            const auto scripted = PromptRunner::install(nullptr);
            commandById(drawElevatorArea)->execute(nullptr);
            QApplication::processEvents();
            for (int i = 0; i < openings && seen == i; ++i) {
                clock.restart();
                look.start(20);
                dragAcrossTheMap();
            }
            PromptRunner::install(scripted);
            window.close();
        });
    };
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(ready) << "the robot's map never enabled the elevator area";
    ASSERT_EQ(seen, openings) << "a drag brought no dialog";
    EXPECT_EQ(dialogClass, "addElevatorAreaDlg");
    EXPECT_EQ(transient, mainWindow);
    // Both framed alike by openbox: the centres of their insides are those of their frames.
    int centred = 0;
    for (const QRect& place : dialogPlaces) {
        if ((place.center() - mainPlace.center()).manhattanLength() <= 4)
            ++centred;
        else
            ADD_FAILURE() << place << " over " << mainPlace;
    }
    EXPECT_EQ(centred, openings);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
