// The elevator area's add dialog as a Chinese operator on a 1024 x 768 screen
// meets it, through the program's own Qt runner under a real window manager:
// drawn on the map, the dialog opens centred over the main window as its
// transient, though the plug-in makes it without a parent.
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
#include "support/simulated_robot/simulated_robot.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;

constexpr const char* drawElevatorArea = "pilotdeck.plugin.elevator_area.command_drawelevatorarea";

class AreaDialogPlacementZhTest : public SmallScreenTest {};

TEST_F(AreaDialogPlacementZhTest, the_elevator_add_dialog_opens_centred_over_the_map_window_as_its_transient)
{
    hooks.windowShown = [](NrvnPilotDeckMainWindow& window) {
        const auto config = boost::dynamic_pointer_cast<IConfigManager>(
            context::getApplicationContext()->findServiceByType(typeid(IConfigManager)));
        config->setValue("language", QString("zh"));
        QTimer::singleShot(0, &window, [&window] { window.close(); });
    };
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(linkShippedPlugins(hooks.dataFolder + "/plugins"), 19);

    pilotdeck::test::SimulatedRobot robot(0, "SIM-ELEVATOR");
    bool ready = false;
    bool seen = false;
    std::string dialogClass;
    QRect dialogFrame;
    QRect mainFrame;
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
            mainFrame = window.frameGeometry();
            mainWindow = window.winId();
            // The dialog is read once the window manager has framed it, then refused.
            QElapsedTimer clock;
            clock.start();
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                const bool framed = dialog != nullptr && dialog->isVisible() &&
                                    dialog->frameGeometry().size() != dialog->geometry().size();
                if (!framed) {
                    if (clock.elapsed() > 10000) look.stop();
                    return;
                }
                look.stop();
                QApplication::processEvents();
                seen = true;
                dialogClass = dialog->metaObject()->className();
                dialogFrame = dialog->frameGeometry();
                transient = transientFor(*dialog);
                saveWindow(window, "elevator_add_dialog_over_map_zh.png");
                dialog->reject();
            });
            look.start(20);
            // The program's own runner, as the operator's program runs it.
            const auto scripted = PromptRunner::install(nullptr);
            commandById(drawElevatorArea)->execute(nullptr);
            QApplication::processEvents();
            dragAcrossTheMap();
            PromptRunner::install(scripted);
            window.close();
        });
    };
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(ready) << "the robot's map never enabled the elevator area";
    ASSERT_TRUE(seen) << "no dialog came up";
    EXPECT_EQ(dialogClass, "addElevatorAreaDlg");
    EXPECT_EQ(transient, mainWindow);
    const QPoint offCentre = dialogFrame.center() - mainFrame.center();
    EXPECT_LE(offCentre.manhattanLength(), 4) << dialogFrame << " over " << mainFrame;
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
