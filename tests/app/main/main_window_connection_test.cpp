// The main window's life with a robot on the offscreen platform, where the 3D
// view cannot make its device: the timers and the workspace follow connect and
// disconnect, the keys are bookkept, the connect result and the secondary
// windows are handled, and the window settings and full screen round-trip.
#include "main_window_fixture.h"

#include "features/location_provider/bitmap_map.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/nrvn_robot_controller_signal_agent.h"
#include "host_api/robots/robot.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "map_editor/nrvn_multi_floor_map_editor.h"
#include "support/app/chinese_translators.h"
#include "support/app/screenshot.h"
#include "views/nrvn_main_frm_map_view.h"
#include "views/nrvn_workspace_widget.h"
#include "host_api/workspace/i_workspace.h"
#include "workspace/pilot_deck_main_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimerEvent>

#include <algorithm>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Starts with a finished window and no robot. The frames counter goes up with each update signal
// of the main service, so a test can tell whether timer work runs without looking at the 3D view.
class ConnectionTest : public MainWindowFixture {
protected:
    ConnectionTest()
    {
        makeWindow();
        // The lookup goes by interface, but the signal belongs to the concrete service, hence the
        // cast.
        facade = boost::dynamic_pointer_cast<PilotDeckMainService>(context->findServiceByType(typeid(IPilotDeckMain)));
        QObject::connect(facade.get(), &PilotDeckMainService::signalPDMainUpdate, [this] { ++frames; });
    }

    // The workspace service is there between connect and disconnect, so this tells whether the
    // window has registered it or taken it away.
    bool hasWorkspace() const { return context->findServiceByType(typeid(IWorkspace)) != nullptr; }
    robot_platforms::kairon::gui::NrvnMainFrmMapView& view() const { return *window->workspaceWidget()->mapView(); }
    // The application's filter, as QObject offers it.
    QObject& filter() const { return *window; }
    QLabel* driverLabel() const { return window->statusLabels().back(); }

    // sendEvent() delivers before it returns, so the event can live on the stack and its effect
    // can be checked straight away.
    void key(QEvent::Type type, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(type, code, modifiers);
        QCoreApplication::sendEvent(window.get(), &event);
    }

    boost::shared_ptr<PilotDeckMainService> facade;
    int frames = 0;
};

TEST_F(ConnectionTest, AConnectionWithoutA3DDeviceStillRunsTheTimersAndTheWorkspace)
{
    // Both settings are written before the first connection, which is the one that reads them.
    // They are compared exactly: "true" switches target following on, while "TRUE" leaves the
    // heading unlocked.
    config().setValue("display.target_follow_mode", QString("true"));
    config().setValue("display.target_heading_locked_mode", QString("TRUE"));
    EXPECT_FALSE(window->timersRunning());
    // A null robot is enough to start the timers and the workspace, so these tests need no
    // controller.
    window->onRobotConnected(nullptr);
    EXPECT_TRUE(window->timersRunning());
    EXPECT_TRUE(hasWorkspace());
    EXPECT_EQ(window->connectionLabel()->text(), "Connected");
    EXPECT_TRUE(view().followsTarget());
    EXPECT_FALSE(view().headingLocked());
    EXPECT_EQ(driverLabel()->text(), "No Graphics Driver");
    EXPECT_EQ(driverLabel()->styleSheet(), "QLabel { color: red; }");
    // The failed view is expected in two places: in red on the last status label and, with its
    // error number, in the log.
    const auto logged = log.textsFrom("vemo.kairon.pilot_deck.NrvnPilotDeckMainWindow");
    EXPECT_NE(std::find(logged.begin(), logged.end(), "3D view initialisation failed with error 30004"), logged.end())
        << ::testing::PrintToString(logged);

    // Frames run without the render; the status refresh fills the labels.
    QElapsedTimer waited;
    // The wait ends after three frames or five seconds, so timers that do not run fail the next
    // check instead of hanging the test.
    waited.start();
    while (frames < 3 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(frames, 3);
    window->updateStatusBar();
    EXPECT_EQ(window->statusLabels()[10]->text(), "1 x ");
    EXPECT_EQ(window->statusLabels()[9]->text(), "---") << "no map has come";

    window->onRobotDisconnected();
    EXPECT_FALSE(window->timersRunning());
    EXPECT_FALSE(hasWorkspace());
    EXPECT_EQ(window->connectionLabel()->text(), "Disconnected");
    // A second disconnect with nothing connected has to leave everything as it is.
    window->onRobotDisconnected();
    EXPECT_EQ(window->connectionLabel()->text(), "Disconnected");

    // A later connection reads no settings again.
    config().setValue("display.target_follow_mode", QString("false"));
    // The stored value is now "false", yet the view still follows the target, because the settings
    // of the first connection stay in force.
    window->onRobotConnected(nullptr);
    EXPECT_TRUE(view().followsTarget());
    EXPECT_TRUE(window->timersRunning());
    EXPECT_TRUE(hasWorkspace());
    // The number given is shown in brackets after the text, and showConnectedStatus() takes it
    // away again.
    window->showReconnectingStatus(2);
    EXPECT_EQ(window->connectionLabel()->text(), "Reconnecting(2)");
    window->showConnectedStatus();
    EXPECT_EQ(window->connectionLabel()->text(), "Connected");
}

TEST_F(ConnectionTest, TheStatusBarShowsTheRobotsState)
{
    // The values go straight into the live model that the status bar reads, so no robot or signal
    // is needed here.
    RobotMapData& data = window->liveDataModel()->data();
    data.deviceStatus.powerStatus = {true, features::system_resource::DockingStatus::on_dock, true, 64};
    // The temperature is held in tenths of a degree: 385 is shown as 38℃.
    data.deviceStatus.boardTemperature = 385;
    data.deviceStatus.localizationQuality = 91;
    data.currentActionStatus = core::ActionStatus(3);
    // mergeCells() gets a bare pointer without a length, so the vector has to hold the full 250 x
    // 160 cells. At 0.05 m a cell they measure 12.5 m by 8 m, the size shown below.
    const std::vector<int8_t> cells(250 * 160, 100);
    data.exploreMap.mergeCells(-5.0f, -4.0f, 0.05f, 250, 160, cells.data());
    window->onRobotConnected(nullptr);
    window->updateStatusBar();
    QStringList texts;
    for (QLabel* label : window->statusLabels()) texts << label->text();
    // The list also fixes the order of the labels, which other tests address by number: 2 is the
    // eraser, 9 the map size and 11 the graphics driver.
    EXPECT_EQ(texts, (QStringList{"Connected", "Action Paused", "Eraser: 0.2", "Localization Quality: 91",
                                  QString::fromUtf8("38℃"), "Battery: 64%", "DC In", "Charging", "On Dock",
                                  "12.500x8.000m", "1 x ", "No Graphics Driver"}));
    // The program's dark theme behind the white connection text.
    window->statusBar()->setStyleSheet("QStatusBar { background-color: rgb(45, 45, 45); } QLabel { color: white; }");
    // The main window keeps its status bar hidden, so it has to be shown for the picture.
    window->statusBar()->show();
    window->resize(1280, 768);
    window->show();
    EXPECT_FALSE(saveScreenshot(*window->statusBar(), "status_bar").empty());
}

// A robot over an unconnected controller whose signal agent stands for the
// robot's reports, watched as the robot manager watches a connected one.
TEST_F(ConnectionTest, ValuesNotReportedSinceTheRobotAnsweredAgainReadUnknownInChinese)
{
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    using features::location_provider::MapKind;
    using features::location_provider::MapType;
    const auto controller = robot_platforms::kairon::ctrl::Controller::create();
    const auto robot = boost::make_shared<Robot>("SN-9", "robot", NrvnRobotTcpConnectSession{});
    // The robot shares the window's own model and holder, so what its signal agent reports ends up
    // in the labels under test.
    robot->setRobotControllerAndData(controller, window->liveDataModel(), window->dataModelHolder());
    NrvnRobotControllerSignalAgent& robotSays = *controller->getSignalAgent();
    // Sends one full set of reports: device status, action and map. A new status object is made
    // for each call, so no call changes one that was handed over before.
    const auto report = [&] {
        auto status = std::make_shared<RobotDeviceStatusInfo>();
        status->powerStatus = {true, features::system_resource::DockingStatus::on_dock, true, 64};
        status->boardTemperature = 385;
        status->localizationQuality = 91;
        emit robotSays.signalRobotDeviceStatusChanged(status);
        emit robotSays.signalCurrentActionStatusChanged(core::ActionStatus(3));
        features::location_provider::BitmapMap grid;
        // The grid is 40 x 20 cells of 0.05 m, which gives the 2.000x1.000m expected below.
        grid.setMapData(core::Vector2f(-1, -1), Eigen::Vector2i(40, 20), 0.05f, std::vector<uint8_t>(40 * 20, 100), 0);
        emit robotSays.signalMapUpdated(MapType::Bitmap, MapKind::Explorer, grid, false);
    };
    // Action, then localisation to map size (the eraser between them left out), after a frame.
    const auto shown = [&] {
        // Reports wait in the holder until they are applied, as a frame would do. Refreshing the
        // labels first would show the state before the last report.
        window->dataModelHolder()->applyPendingUpdates();
        window->updateStatusBar();
        QStringList texts;
        // Seven status texts come first and the map size last, so the expected lists are seven
        // entries plus one for the map.
        for (int i : {1, 3, 4, 5, 6, 7, 8, 9}) texts << window->statusLabels()[i]->text();
        return texts;
    };
    // A label with a caption keeps it when the value is unknown, and the battery keeps its percent
    // sign too. The others show the dashes alone.
    const QStringList unknown{"---", "定位质量：---", "---", "电量：---%", "---", "---", "---"};
    const QStringList reported{"动作已暂停", "定位质量：91", "38℃", "电量：64%", "直流供电", "充电中", "在充电桩上"};
    const QString mapSize = "2.000x1.000m";

    window->onRobotConnected(robot);
    window->addWatchRobot(robot);
    EXPECT_EQ(shown(), unknown + QStringList{"---"}) << "a new connection's empty record";
    report();
    EXPECT_EQ(shown(), reported + QStringList{mapSize});

    // The robot has gone silent while the connection stands. Its status values turn unknown at
    // once, but the map size stays.
    window->showAnsweringStatus(false);
    EXPECT_EQ(shown(), unknown + QStringList{mapSize}) << "the robot's map is still its map";
    // Answering again does not bring the old values back. They stay unknown until the next report,
    // so an outdated battery level cannot pass for a current one.
    window->showAnsweringStatus(true);
    EXPECT_EQ(window->connectionLabel()->text(), "已连接");
    EXPECT_EQ(shown(), unknown + QStringList{mapSize}) << "the values from before the silence";
    window->statusBar()->setStyleSheet("QStatusBar { background-color: rgb(45, 45, 45); } QLabel { color: white; }");
    window->statusBar()->show();
    window->resize(1024, 768);
    window->show();
    EXPECT_FALSE(saveScreenshot(*window->statusBar(), "zh_status_bar_answering_again").empty());
    report();
    EXPECT_EQ(shown(), reported + QStringList{mapSize});

    // Retried and back: the empty record, and the map cleared for its full synchronisation.
    window->showReconnectingStatus(1);
    window->showConnectedStatus();
    // The robot is watched again after the reconnection, as it was after the first connection.
    // Unlike the silence above, this case also loses the map size, through the clear signal that
    // follows.
    window->addWatchRobot(robot);
    emit robotSays.signalClearMap(MapKind::Explorer);
    EXPECT_EQ(shown(), unknown + QStringList{"---"});
    report();
    EXPECT_EQ(shown(), reported + QStringList{mapSize});
    // The robot and its controller are locals and go before the fixture's window does, so the
    // watch is ended while they still exist.
    window->removeWatchRobot(robot);
}

TEST_F(ConnectionTest, TheBracketKeysSizeTheEraserOnlyWithoutModifiers)
{
    QLabel* eraser = window->statusLabels()[2];
    EXPECT_EQ(eraser->text(), "") << "empty until a robot connects";
    // Without a connection this has no effect: the label stays empty, and the size shown after
    // connecting is 0.2, not 0.3.
    window->changeEraserSize(true);
    EXPECT_EQ(eraser->text(), "");
    window->onRobotConnected(nullptr);
    EXPECT_EQ(eraser->text(), "Eraser: 0.2");
    // Sends the release as well, so that no key stays held between presses, and returns whether
    // the window accepted the press.
    const auto press = [this](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(window.get(), &event);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(window.get(), &release);
        return event.isAccepted();
    };
    EXPECT_TRUE(press(Qt::Key_BracketRight, Qt::NoModifier));
    EXPECT_EQ(eraser->text(), "Eraser: 0.3");
    EXPECT_FALSE(press(Qt::Key_BracketRight, Qt::ControlModifier));
    EXPECT_EQ(eraser->text(), "Eraser: 0.3");
    // Nine steps of 0.1 from 0.3 would reach 1.2, so the size has to stop at 1.
    for (int i = 0; i < 9; ++i) press(Qt::Key_BracketRight, Qt::NoModifier);
    EXPECT_EQ(eraser->text(), "Eraser: 1");
    // Twelve steps down from 1 would pass zero, so the size stops at 0.1. A press at the limit is
    // still accepted although it changes nothing.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(press(Qt::Key_BracketLeft, Qt::NoModifier));
    EXPECT_EQ(eraser->text(), "Eraser: 0.1");
    EXPECT_FALSE(press(Qt::Key_A, Qt::NoModifier));
}

TEST_F(ConnectionTest, NoTimerWorkRunsAfterTheCloseEvenWithATickQueued)
{
    // One frame has to arrive before the close. Otherwise an unchanged counter at the end could
    // just mean that the timers had not started.
    window->onRobotConnected(nullptr);
    while (frames < 1) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    window->close();
    // Counted after the close, so a frame that ran before or during it does not matter.
    const int before = frames;
    // Any id: the window handles none after its close.
    for (int id = 1; id < 64; ++id) QCoreApplication::postEvent(window.get(), new QTimerEvent(id));
    // Posted events belong to the queue, which is why they were made with new. They are delivered
    // here, before the counter is compared.
    QCoreApplication::sendPostedEvents(window.get());
    EXPECT_EQ(frames, before);
}

TEST_F(ConnectionTest, TheConnectResultReEnablesTheWindowAndShowsTheCause)
{
    // The window is disabled by hand before both results, so that enabling it again has to be the
    // handler's work on success and on failure alike.
    window->setEnabled(false);
    window->onSigRobotConnectResult("robot", true, "", {});
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(boxes().empty());

    window->setEnabled(false);
    window->onSigRobotConnectResult("robot", false, "connection refused", {});
    EXPECT_TRUE(window->isEnabled());
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes()[0], "Error: Failed to start AP mode. \nPlease check the connection to the KAIRON wifi "
                          "network.");
    // The cause that was passed in goes into the details, while the main text stays a fixed piece
    // of advice.
    EXPECT_EQ(prompts->boxes()[0].detailedText, "connection refused");
}

TEST_F(ConnectionTest, HeldKeysAreBookkeptAndADeactivationWithKeysHeldClearsThem)
{
    // Right is pressed twice but listed once, and the keys keep the order of their first press.
    // The bracket key counts as held even with Control, although it does not size the eraser then.
    key(QEvent::KeyPress, Qt::Key_Right);
    key(QEvent::KeyPress, Qt::Key_Up);
    key(QEvent::KeyPress, Qt::Key_Right);
    key(QEvent::KeyPress, Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(window->heldKeys(), (QList<int>{Qt::Key_Right, Qt::Key_Up, Qt::Key_BracketLeft}));
    EXPECT_TRUE(window->isKeyHeld(Qt::Key_Up));
    // Releasing a key that is not held leaves the list alone.
    key(QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(window->heldKeys().size(), 3);
    key(QEvent::KeyRelease, Qt::Key_BracketLeft);
    EXPECT_EQ(window->heldKeys(), (QList<int>{Qt::Key_Right, Qt::Key_Up}));

    QEvent deactivate(QEvent::WindowDeactivate);
    // A deactivation of another object passes through and clears nothing.
    EXPECT_FALSE(filter().eventFilter(&view(), &deactivate));
    // True means that the filter consumed the event, which it does when the window itself is
    // deactivated with keys held. With none left, the same event passes through below.
    EXPECT_TRUE(filter().eventFilter(window.get(), &deactivate));
    EXPECT_TRUE(window->heldKeys().isEmpty());
    EXPECT_FALSE(filter().eventFilter(window.get(), &deactivate));
}

TEST_F(ConnectionTest, AFloorEditHandsItsResultBackAndALiveEditorRunsNoCallback)
{
    int calls = 0;
    std::shared_ptr<NrvnRobotClientDataModel> handed;
    NrvnRobotClientDataModel floor;
    // The callback writes to locals by reference. That works because the editor is closed, and the
    // callback run, before the test ends.
    window->editFloorMap(floor, [&](const std::shared_ptr<NrvnRobotClientDataModel>& data,
                                    const boost::shared_ptr<robot_platforms::objects::CompositeMap>& map) {
        ++calls;
        handed = data;
        EXPECT_FALSE(map);
    });
    QPointer<NrvnMapEditorForm> editor = window->mapEditor();
    ASSERT_NE(editor, nullptr);
    // A floor edit works on the data handed in, so its editor is not live, unlike the one from
    // showMapEditor().
    EXPECT_FALSE(editor->isLive());
    EXPECT_EQ(editor->windowModality(), Qt::WindowModal);
    window->mapEditorClosed();
    // The editor's deletion and the callback are checked after the events posted to the window
    // have been delivered.
    QCoreApplication::sendPostedEvents(window.get());
    EXPECT_EQ(editor, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(handed);

    window->showMapEditor();
    ASSERT_NE(window->mapEditor(), nullptr);
    window->mapEditorClosed();
    QCoreApplication::sendPostedEvents(window.get());
    EXPECT_EQ(window->mapEditor(), nullptr);
    // The count stays at 1: closing the live editor must not run the callback left from the floor
    // edit.
    EXPECT_EQ(calls, 1);
}

TEST_F(ConnectionTest, TheMultiFloorEditorShowsOnceAndOpensEmptyAfterAClose)
{
    window->showMultiFloorMapEditor();
    QPointer<NrvnMultiFloorMapEditor> editor = window->multiFloorMapEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parent(), window.get());
    EXPECT_TRUE(editor->isVisible());
    // A second request while the editor is open gives back the same one.
    window->showMultiFloorMapEditor();
    EXPECT_EQ(window->multiFloorMapEditor(), editor.data());

    editor->close();
    // Closing leaves the rest to events posted to the window, and once they are delivered both the
    // editor and the window's pointer to it are gone.
    QCoreApplication::sendPostedEvents(window.get());
    EXPECT_EQ(editor, nullptr);
    EXPECT_EQ(window->multiFloorMapEditor(), nullptr);
    window->showMultiFloorMapEditor();
    ASSERT_NE(window->multiFloorMapEditor(), nullptr);
    EXPECT_EQ(window->multiFloorMapEditor()->ui().multiMapViewWidget->count(), 0);
}

TEST_F(ConnectionTest, ASmallWindowIsSavedAtTheLeastSize)
{
    // The window's own minimum of 1024 x 768 would stop the resize to 800 x 600, so it is lifted
    // first.
    window->setMinimumSize(0, 0);
    window->resize(800, 600);
    window->saveWindowSettings();
    // Each side is raised to its least value on its own, 800 to 1024 and 600 to 768, and the
    // settings hold them as text.
    EXPECT_EQ(config().getValue("window.width"), QString("1024"));
    EXPECT_EQ(config().getValue("window.height"), QString("768"));
    EXPECT_EQ(config().getValue("window.full_screen_mode"), QString("false"));
}

TEST_F(ConnectionTest, ASavedSizeIsShrunkToTheScreensAvailableAreaAndOneThatFitsIsKept)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The saved size is derived from the screen, so it is too large whatever screen the test runs
    // on.
    config().setValue("window.width", available.width() + 600);
    config().setValue("window.height", available.height() + 400);
    window->applyWindowSettings();
    // The frame is compared, not just the client area, so the title bar and borders have to fit
    // too.
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->frameGeometry().width() << " x " << window->frameGeometry().height();
    EXPECT_FALSE(saveScreenshot(*window, "main_window_saved_size_on_a_smaller_screen").empty());

    // The size it fitted to is kept as it is.
    const QSize fitted = window->size();
    window->hide();
    config().setValue("window.width", fitted.width());
    config().setValue("window.height", fitted.height());
    window->applyWindowSettings();
    EXPECT_EQ(window->size(), fitted);
}

TEST_F(ConnectionTest, FullScreenTwiceReturnsToTheSavedGeometry)
{
    // Smaller than the offscreen screen, so that full screen takes.
    window->setMinimumSize(0, 0);
    window->setGeometry(40, 30, 600, 400);
    window->show();
    // Read after show(), since showing a window can change its geometry.
    const QRect normal = window->geometry();
    window->toggleFullScreen();
    EXPECT_TRUE(window->isFullScreen());
    // The geometry has to be saved before the switch, because afterwards geometry() describes the
    // full screen.
    EXPECT_EQ(window->savedNormalGeometry(), normal);
    window->toggleFullScreen();
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(window->geometry(), normal);
    // Leaving full screen must not overwrite the saved geometry with that of the full screen.
    EXPECT_EQ(window->savedNormalGeometry(), normal);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
