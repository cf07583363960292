// Every window and dialog of the host and the shipped plug-ins on a 1024 x 768
// screen under a real window manager: each opens inside the screen with its
// close button inside it, the device tool's pages lay out to the window they
// have and Escape closes the tool; on a 1280 x 1024 screen the tool keeps its
// own size.
#include "cloud/nrvn_cloud_login_dlg.h"
#include "main/nrvn_language_dlg.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "lidar_windows.h"
#include "map_editor/input_point_dlg.h"
#include "map_editor/nrvn_reset_map_layers_dialog.h"
#include "map_editor/set_map_description_dlg.h"
#include "plugin_sweep.h"
#include "program/fake_peer_process.h"
#include "program_files.h"
#include "robots/nrvn_connect_dialog.h"
#include "small_screen_fixture.h"
#include "widgets/nrvn_move_option_dlg.h"

#include "context/application_context.h"
#include "robots/robot_manager.h"
#include "support/app/qt_printers.h"
#include "support/app/schedule_deadline.h"
#include "support/simulated_robot/simulated_robot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;

// Where a window lay once the window manager had it, in screen coordinates.
struct WindowPlacement {
    std::string name;
    QRect frame;
    QRect window;
    bool frameless = false;
    // A frameless window's own close button; a framed window's is the
    // manager's, in its frame.
    QRect closeButton;
};

QRect ownCloseButton(const QWidget& window)
{
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->objectName().contains("close", Qt::CaseInsensitive))
            return {button->mapToGlobal(QPoint(0, 0)), button->size()};
    return {};
}

// Waits up to the deadline for the manager to show the window, framed unless
// it is frameless, inside the screen; then notes where it lies.
WindowPlacement settledPlacement(QWidget& window, const QString& name)
{
    const bool frameless = window.windowFlags() & Qt::FramelessWindowHint;
    const QRect available = window.screen()->availableGeometry();
    static_cast<void>(QTest::qWaitFor(
        [&] {
            const QWindow* shown = window.windowHandle();
            return shown != nullptr && shown->isExposed() && (frameless || window.frameGeometry() != window.geometry()) &&
                   available.contains(window.frameGeometry());
        },
        5000));
    return {name.toStdString(), window.frameGeometry(), window.geometry(), frameless,
            frameless ? ownCloseButton(window) : QRect()};
}

QWidget* shownWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && windowName(*window) == name) return window;
    return nullptr;
}

void clickChoice(QStackedWidget& steps, int index)
{
    const QList<QPushButton*> choices = steps.currentWidget()->findChildren<QPushButton*>("choiceButton");
    if (index < choices.size()) choices[index]->click();
    QApplication::processEvents();
}

// The device tool's wizard, once a run closed before has ended (until then the
// command only brings that run forward); null when none shows within the deadline.
QWidget* openDeviceTool()
{
    const auto command = commandById("pilotdeck.plugin.vexel_cfg_tool.vexel_cfg_tool");
    QWidget* wizard = nullptr;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            if (command) command->execute(nullptr);
            wizard = shownWindow("VexelCfgInitForm");
            return wizard != nullptr;
        },
        10000));
    return wizard;
}

// The device tool's wizard on its loading, mode and address pages, each saved
// as a picture ("device_tool_1024x768_en_loading.png"), then Escape pressed.
struct DeviceToolWalk {
    std::vector<WindowPlacement> pages;
    bool closedByEscape = false;
};

DeviceToolWalk walkDeviceTool(const QString& language)
{
    DeviceToolWalk walk;
    const QPointer<QWidget> form = openDeviceTool();
    if (form == nullptr) return walk;
    auto& steps = *form->findChild<QStackedWidget*>();
    const auto page = [&](const QString& step, const QString& picture) {
        static_cast<void>(QTest::qWaitFor([&] { return steps.currentWidget()->objectName() == step; }, 10000));
        walk.pages.push_back(settledPlacement(*form, "device tool: " + step));
        saveWindow(*form, "device_tool_1024x768_" + language + "_" + picture + ".png");
    };
    page("VexelCfgLoadingWidget", "loading");
    page("VexelCfgModeSelectionWidget", "mode");
    // "Custom Configuration", then "Connect Device and Load".
    clickChoice(steps, 0);
    clickChoice(steps, 0);
    page("VexelCfgHostWidget", "address");
    QTest::keyClick(form->findChild<QLineEdit*>("addressEdit"), Qt::Key_Escape);
    walk.closedByEscape = QTest::qWaitFor([&] { return form.isNull(); }, 10000);
    return walk;
}

// The device tool's three work windows, each reached through its wizard and closed.
std::vector<WindowPlacement> openDeviceToolForms()
{
    struct Form {
        const char* name;
        std::function<void(QStackedWidget&)> reach;
    };
    const std::vector<Form> forms{
        {"VexelCfgBatchUploadForm", [](QStackedWidget& steps) { clickChoice(steps, 1); }},
        {"VexelCfgCompareForm", [](QStackedWidget& steps) { clickChoice(steps, 2); }},
        {"VexelCfgToolAdvForm", [](QStackedWidget& steps) {
             // "Custom Configuration", "Select Vexel Type and Load", then the model's "Confirm".
             clickChoice(steps, 0);
             clickChoice(steps, 1);
             if (auto* confirm = steps.currentWidget()->findChild<QPushButton*>("confirmButton")) confirm->click();
         }}};
    std::vector<WindowPlacement> placements;
    for (const Form& form : forms) {
        QWidget* wizard = openDeviceTool();
        if (wizard == nullptr) break;
        auto& steps = *wizard->findChild<QStackedWidget*>();
        if (!QTest::qWaitFor([&] { return steps.currentWidget()->objectName() == "VexelCfgModeSelectionWidget"; },
                             10000))
            break;
        form.reach(steps);
        QPointer<QWidget> opened;
        static_cast<void>(QTest::qWaitFor([&] { return (opened = shownWindow(form.name)) != nullptr; }, 10000));
        if (opened.isNull()) {
            placements.push_back({std::string(form.name) + " did not open", {}, {}, false, {}});
            if (QPointer<QWidget> left = shownWindow("VexelCfgInitForm")) left->close();
            continue;
        }
        placements.push_back(settledPlacement(*opened, form.name));
        opened->close();
        static_cast<void>(QTest::qWaitFor([&] { return opened.isNull(); }, 10000));
    }
    return placements;
}

// The host's own windows and dialogs: through the main window's openings where
// it has them, else as the panel, editor or start-up that opens them does.
std::vector<WindowPlacement> openHostWindows(NrvnPilotDeckMainWindow& window, ScriptedPromptRunner& prompts)
{
    std::vector<WindowPlacement> placements;
    const auto look = [&placements](QWidget& opened) {
        opened.show();
        placements.push_back(settledPlacement(opened, windowName(opened)));
        opened.hide();
    };
    const std::vector<std::function<void()>> openings{
        [&] { window.runAboutDialog(); },         [&] { window.runLanguageDialog(); },
        [&] { window.runPluginManagerDialog(); }, [&] { window.runReleaseNotesDialog(); },
        [&] { window.runHomeDockDialog(); }};
    for (const auto& open : openings) {
        bool asked = false;
        prompts.actOnDialog([&look, &asked](QDialog& dialog) {
            asked = true;
            look(dialog);
            return int(QDialog::Rejected);
        });
        open();
        // An opening that asks nothing leaves its act queued; a stand-in takes
        // it here and shows in the names as "asked nothing".
        if (!asked) {
            QDialog nothing;
            nothing.setObjectName("asked nothing");
            prompts.runDialog(nothing);
        }
    }
    NrvnConnectDialog connect(&window, context::getApplicationContext());
    NrvnMoveOptionDlg move;
    InputPointDlg point;
    SetMapDescriptionDlg description(nullptr);
    NrvnResetMapLayersDialog layers(&window);
    NrvnCloudLoginDlg login;
    for (QWidget* dialog : std::initializer_list<QWidget*>{&connect, &move, &point, &description, &layers, &login})
        look(*dialog);
    window.showMapEditor();
    window.showMultiFloorMapEditor();
    window.showBaseHealthInfoForm();
    static_cast<void>(QTest::qWaitFor([&] { return window.healthForm() != nullptr; }, 10000));
    for (QWidget* opened : std::initializer_list<QWidget*>{window.mapEditor(), window.multiFloorMapEditor(),
                                                           window.healthForm()})
        if (opened != nullptr) {
            placements.push_back(settledPlacement(*opened, windowName(*opened)));
            opened->close();
        }
    return placements;
}

void chooseChineseForTheNextStart(NrvnPilotDeckMainWindow& window)
{
    NrvnLanguageDlg dialog(&window);
    auto* languages = dialog.findChild<QComboBox*>("cmbLanguage");
    languages->setCurrentIndex(languages->findData("zh"));
    dialog.findChild<QAbstractButton*>("btnOK")->click();
}

// Every window the test looks at, in the order it opens them: the main
// window, the host's, the frame grabber's lidar windows, what the plug-ins'
// commands open, the device tool's work windows, and its pages in English and
// in Chinese.
const std::vector<std::string> placedExpected{
    "main window",
    "NrvnAboutDlg",
    "NrvnLanguageDlg",
    "NrvnPluginManagerWidget",
    "NrvnReleaseNoteDlg",
    "NrvnHomedockDlg",
    "NrvnConnectDialog",
    "NrvnMoveOptionDlg",
    "InputPoint",
    "NrvnMapDescriptionDlg",
    "vemo::kairon::pilot_deck::NrvnResetMapLayersDialog",
    "NrvnCloudLoginDlg",
    "NrvnMapEditorForm",
    "NrvnMultiFloorMapEditor",
    "NrvnBaseHealthInfoForm",
    "ManualConnectLidarDlg: USB",
    "ManualConnectLidarDlg: Tcp Server",
    "ManualConnectLidarDlg: Udp Server",
    "ManualConnectLidarDlg: Terrox",
    "AutoDiscoverLidarDlg",
    "DeviceInfoDlg",
    "LidarIPConfigDlg",
    "Reset: QMessageBox",
    "Dump Data: QFileDialog",
    "Peer Scan: ScanViewWidget",
    "config_tool.kairon_config_tool: NrvnConfigToolForm",
    "addCoverageAreaDlg",
    "addDangerousAreaDlg",
    "addElevatorAreaDlg",
    "addForbiddenAreaDlg",
    "addForbiddenAreaDlg",
    "vemo::kairon::pilot_deck::NrvnPoiInfoDlg",
    "addRestrictedAreaDlg",
    "NrvnSetMapIdForm",
    "addRestrictedAreaDlg",
    "vexel_cfg_tool.vexel_cfg_tool: VexelCfgInitForm",
    "VexelCfgBatchUploadForm",
    "VexelCfgCompareForm",
    "VexelCfgToolAdvForm",
    "device tool: VexelCfgLoadingWidget",
    "device tool: VexelCfgModeSelectionWidget",
    "device tool: VexelCfgHostWidget",
    "device tool: VexelCfgLoadingWidget",
    "device tool: VexelCfgModeSelectionWidget",
    "device tool: VexelCfgHostWidget",
};

TEST_F(SmallScreenTest, every_window_and_dialog_opens_inside_the_screen_with_its_close_button_inside_it)
{
    ASSERT_EQ(linkShippedPlugins(hooks.dataFolder + "/plugins"), 19);
    // A robot with a map, so the plug-ins' map commands are enabled.
    pilotdeck::test::SimulatedRobot robot(0, "SIM-SMALL-SCREEN");
    // A lidar that takes an address of its own, for the frame grabber's address dialog.
    FakePeerProcess lidar(hooks.dataFolder + ".lidar", "PILOTDECK_FAKE_LIDAR", "--tcp", {"--model", "C1"});
    ASSERT_TRUE(lidar.start()) << lidar.output().toStdString();
    bool ready = false;
    QRect available;
    std::vector<WindowPlacement> placements;
    CommandSweepRun swept;
    std::vector<std::string> lidarWindows;
    DeviceToolWalk english;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        const auto manager = boost::dynamic_pointer_cast<RobotManager>(
            context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
        ASSERT_TRUE(manager);
        manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
        ready = QTest::qWaitFor(
            [manager] {
                const auto draw = commandById("pilotdeck.plugin.forbidden_area.command_drawforbiddenarea");
                return manager->getSelectedRobot() != nullptr && draw && draw->isEnabled();
            },
            schedule::deadlineMs(schedule::connectedAndPolled({"map"})));
        if (!ready) {
            QTimer::singleShot(0, &window, &QWidget::close);
            return;
        }
        available = window.screen()->availableGeometry();
        placements.push_back(settledPlacement(window, "main window"));
        for (const WindowPlacement& placed : openHostWindows(window, *prompts)) placements.push_back(placed);
        lidarWindows = openLidarWindows(window, *prompts, lidar.port(), [&placements](QWidget& shown, const QString& name) {
            placements.push_back(settledPlacement(shown, name));
        });
        CommandSweepVisitor visit;
        visit.dialog = [&placements](QDialog& dialog) { placements.push_back(settledPlacement(dialog, windowName(dialog))); };
        visit.dock = [](QDockWidget&) {};
        visit.window = [&placements](QWidget& opened, const QString& what) {
            placements.push_back(settledPlacement(opened, what + ": " + windowName(opened)));
        };
        swept = runEveryPluginCommand(window, *prompts, robot, *manager->getSelectedRobot(), visit);
        for (const WindowPlacement& placed : openDeviceToolForms()) placements.push_back(placed);
        english = walkDeviceTool("en");
        chooseChineseForTheNextStart(window);
        QTimer::singleShot(0, &window, &QWidget::close);
    };
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(ready);
    ASSERT_EQ(storedSetting(hooks.dataFolder, "language"), "zh");
    DeviceToolWalk chinese;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        chinese = walkDeviceTool("zh");
        QTimer::singleShot(0, &window, &QWidget::close);
    };
    EXPECT_EQ(run(), 0);

    EXPECT_EQ(available, QRect(0, 0, 1024, 768));
    EXPECT_EQ(swept.plugins.size(), 16u) << swept.commands << " commands ran";
    const std::vector<std::string> lidarExpected{
        "ManualConnectLidarDlg: USB",        "ManualConnectLidarDlg: Tcp Server", "ManualConnectLidarDlg: Udp Server",
        "ManualConnectLidarDlg: Terrox",     "AutoDiscoverLidarDlg",              "DeviceInfoDlg",
        "LidarIPConfigDlg",                  "Reset: QMessageBox",                "Dump Data: QFileDialog",
        "Peer Scan: ScanViewWidget"};
    EXPECT_EQ(lidarWindows, lidarExpected) << lidar.output().toStdString();
    for (const DeviceToolWalk& walk : {english, chinese}) {
        EXPECT_EQ(walk.pages.size(), 3u);
        EXPECT_TRUE(walk.closedByEscape);
        // Frameless, the tool takes the screen's whole width.
        for (const WindowPlacement& page : walk.pages) EXPECT_EQ(page.frame.width(), 1024) << page.name;
        placements.insert(placements.end(), walk.pages.begin(), walk.pages.end());
    }
    std::vector<std::string> placed;
    for (const WindowPlacement& each : placements) placed.push_back(each.name);
    std::string rows;
    for (const std::string& name : placed) rows += "\n    \"" + name + "\",";
    EXPECT_EQ(placed, placedExpected) << "placed, one a row:" << rows;
    for (const WindowPlacement& placed : placements) {
        EXPECT_TRUE(available.contains(placed.frame)) << placed.name << " at " << placed.frame;
        if (placed.frameless) {
            EXPECT_TRUE(placed.window.contains(placed.closeButton))
                << placed.name << ": close button at " << placed.closeButton << " in " << placed.window;
        }
    }
}

// A screen large enough for the device tool leaves it at its own size.
class LargeScreenTest : public SmallScreenTest {
protected:
    LargeScreenTest() : SmallScreenTest("1280x1024") {}
};

TEST_F(LargeScreenTest, the_device_tool_keeps_its_own_size_and_close_button_place)
{
    ASSERT_EQ(linkShippedPlugins(hooks.dataFolder + "/plugins"), 19);
    WindowPlacement placed;
    QRect closeButton;
    QSize page;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        if (QWidget* form = openDeviceTool()) {
            auto& steps = *form->findChild<QStackedWidget*>();
            static_cast<void>(QTest::qWaitFor(
                [&] { return steps.currentWidget()->objectName() == "VexelCfgModeSelectionWidget"; }, 10000));
            placed = settledPlacement(*form, "device tool");
            closeButton = form->findChild<QPushButton*>("closeButton")->geometry();
            page = steps.currentWidget()->size();
            saveWindow(*form, "device_tool_1280x1024_en_mode.png");
        }
        QTimer::singleShot(0, &window, &QWidget::close);
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(placed.window.size(), QSize(1280, 720)) << placed.window;
    EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(placed.frame)) << placed.frame;
    EXPECT_EQ(closeButton, QRect(1248, 16, 16, 16));
    EXPECT_EQ(page, QSize(1280, 720));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
