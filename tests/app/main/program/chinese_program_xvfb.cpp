// Chinese chosen in the Language dialog is the whole program's at the next
// start, on the xcb platform of the run's Xvfb: the host's window and map
// editor, every shipped plug-in's commands with the docks, windows, dialogs and
// boxes they open, and Qt's own file dialog and message box.
#include "english_texts.h"
#include "main/nrvn_language_dlg.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "plugin_sweep.h"
#include "program_entry_fixture.h"
#include "program_files.h"

#include "context/application_context.h"
#include "features/artifact_provider/rectangle_area.h"
#include "host_api/workmodes/i_workmode.h"
#include "host_api/workmodes/workmode_mouse_event.h"
#include "host_api/workspace/i_workspace.h"
#include "robots/nrvn_connect_dialog.h"
#include "host_api/controller/controller.h"
#include "robots/robot_manager.h"
#include "support/app/box_picture.h"
#include "support/app/qt_printers.h"
#include "support/app/schedule_deadline.h"
#include "support/app/screenshot.h"
#include "support/simulated_robot/simulated_robot.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;

// Whether the widget's font, with its fall-backs, has a glyph for every
// character of the text: Chinese shows as characters, not as empty boxes.
bool drawsEveryCharacter(const QWidget& widget, const QString& text)
{
    QTextLayout layout(text, widget.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun& run : runs)
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0) return false;
    return !runs.isEmpty();
}

// English of a window with every page of its tabs, each text named after the window.
std::vector<std::string> englishOfWindow(QWidget& window)
{
    std::vector<std::string> english = englishTexts(window);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        if (tabs->isVisible()) addNew(english, englishTextsOfEveryPage(window, *tabs, tabs->tabText(0)));
    // A wizard's steps, each shown in turn (a tab widget's pages are among them).
    for (QStackedWidget* steps : window.findChildren<QStackedWidget*>()) {
        if (!steps->isVisible()) continue;
        const int shown = steps->currentIndex();
        for (int step = 0; step < steps->count(); ++step) {
            steps->setCurrentIndex(step);
            QApplication::processEvents();
            addNew(english, englishTexts(window));
        }
        steps->setCurrentIndex(shown);
    }
    const std::string name = windowName(window).toStdString() + ": ";
    for (std::string& text : english) text.insert(0, name);
    return english;
}

// What the plug-ins' commands opened, read as they opened it.
struct PluginSweep {
    int commands = 0;
    // The plug-ins whose commands ran: "poi".
    std::set<std::string> plugins;
    std::vector<SweepStep> steps;
    std::vector<std::string> english;
    std::set<QString> pictures;
    // The commands after which the program's robot data did not catch up with the robot.
    std::vector<std::string> lagging;
    // Docks over one another's controls once every command ran (dockOverlaps).
    std::vector<std::string> dockOverlaps;
};

// What an operator reads or works in a dock: buttons, labels, edits, lists.
bool isControl(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLabel*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget);
}

std::string controlName(const QWidget& control)
{
    QString name = control.objectName().isEmpty() ? control.metaObject()->className() : control.objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) name += " \"" + button->text() + "\"";
    if (const auto* label = qobject_cast<const QLabel*>(&control)) name += " \"" + label->text() + "\"";
    return name.toStdString();
}

// The docks the operator sees: shown, not behind another's tab.
std::vector<QDockWidget*> shownDocks(QMainWindow& window)
{
    std::vector<QDockWidget*> shown;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>())
        if (dock->isVisible() && !dock->visibleRegion().isEmpty()) shown.push_back(dock);
    return shown;
}

// "<dock>: <control> under <other dock>" for each shown control of a shown dock
// that another shown dock lies over, and "<dock>: <button> outside its dock"
// for a button that reaches beyond its own dock.
std::vector<std::string> dockOverlaps(QMainWindow& window)
{
    const std::vector<QDockWidget*> shown = shownDocks(window);
    std::vector<std::string> found;
    for (QDockWidget* dock : shown) {
        const QRect own = dock->geometry();
        for (QWidget* control : dock->widget()->findChildren<QWidget*>()) {
            if (!control->isVisible() || !isControl(*control)) continue;
            const QRect at(control->mapTo(&window, QPoint(0, 0)), control->size());
            const std::string named = dock->windowTitle().toStdString() + ": " + controlName(*control);
            if (qobject_cast<QAbstractButton*>(control) != nullptr && !own.contains(at))
                found.push_back(named + " outside its dock");
            for (QDockWidget* other : shown)
                if (other != dock && other->geometry().intersects(at & own))
                    found.push_back(named + " under " + other->windowTitle().toStdString());
        }
    }
    return found;
}

// The picture of the window's left dock column, its docks and their tabs as
// they are shown, down to the bottom docks.
void saveLeftDockColumn(QMainWindow& window, const QString& name)
{
    QRect column;
    int bottom = window.height();
    for (QDockWidget* dock : shownDocks(window)) {
        if (window.dockWidgetArea(dock) == Qt::LeftDockWidgetArea) column |= dock->geometry();
        if (window.dockWidgetArea(dock) == Qt::BottomDockWidgetArea) bottom = std::min(bottom, dock->y());
    }
    if (!column.isEmpty()) window.grab(column.adjusted(0, 0, 0, bottom - 1 - column.bottom())).save(screenshotPath(name));
}

void readOpened(QWidget& window, const QString& what, PluginSweep& sweep)
{
    addNew(sweep.english, englishOfWindow(window));
    const QString name = "language_zh_" + what.section("::", -1) + ".png";
    if (sweep.pictures.insert(name).second) saveWindow(window, name);
}

// Runs every plug-in command once and reads what each opens: the docks, the
// new windows, and the dialogs and boxes asked through the scripted runner.
PluginSweep sweepPluginCommands(NrvnPilotDeckMainWindow& window, ScriptedPromptRunner& prompts,
                                pilotdeck::test::SimulatedRobot& robot, IRobot& connected)
{
    PluginSweep sweep;
    CommandSweepVisitor visit;
    visit.box = [&sweep](const MessageBoxPrompt& box) {
        for (const QString& text : {box.title, box.text})
            if (readsEnglish(text))
                addNew(sweep.english, {"box " + box.title.toStdString() + ": " + text.toStdString()});
    };
    visit.dialog = [&sweep](QDialog& dialog) { readOpened(dialog, windowName(dialog), sweep); };
    visit.dock = [&sweep](QDockWidget& dock) {
        std::vector<std::string> english = englishTexts(dock);
        for (std::string& text : english) text.insert(0, "dock " + dock.windowTitle().toStdString() + ": ");
        addNew(sweep.english, english);
    };
    visit.window = [&sweep](QWidget& opened, const QString& what) { readOpened(opened, what, sweep); };
    const CommandSweepRun run = runEveryPluginCommand(window, prompts, robot, connected, visit);
    sweep.commands = run.commands;
    sweep.plugins = run.plugins;
    sweep.steps = run.steps;
    sweep.lagging = run.lagging;
    saveWindow(window, "language_zh_plugins.png");
    sweep.dockOverlaps = dockOverlaps(window);
    saveLeftDockColumn(window, "language_zh_left_dock_column.png");
    return sweep;
}

// HOME set to a folder while it lives, and back after.
class HomeFolder {
public:
    explicit HomeFolder(const QString& folder) : previous_(qgetenv("HOME")) { qputenv("HOME", folder.toUtf8()); }
    ~HomeFolder() { qputenv("HOME", previous_); }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

private:
    const QByteArray previous_;
};

// What a modal window of Qt's own showed while it was up.
struct ModalReading {
    bool seen = false;
    std::vector<std::string> english;
    QStringList buttons;
};

// Watches, while it lives and up to the deadline, for a modal T to come up;
// reads it, saves its picture, and hands it to close.
template <typename T>
class ModalWatch {
public:
    ModalWatch(QString picture, std::function<void(T&)> close, int deadlineMs)
        : picture_(std::move(picture)), close_(std::move(close)), deadlineMs_(deadlineMs)
    {
        elapsed_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(50);
    }
    const ModalReading& reading() const { return reading_; }
    bool waitForIt() { return QTest::qWaitFor([this] { return reading_.seen; }, deadlineMs_); }

private:
    void look()
    {
        T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal == nullptr) {
            if (elapsed_.elapsed() >= deadlineMs_) timer_.stop();
            return;
        }
        timer_.stop();
        QApplication::processEvents();
        reading_.seen = true;
        reading_.english = englishTexts(*modal);
        for (const QAbstractButton* button : modal->template findChildren<QAbstractButton*>())
            if (button->isVisible() && !button->text().isEmpty()) reading_.buttons << button->text();
        saveWindow(*modal, picture_);
        close_(*modal);
    }

    const QString picture_;
    const std::function<void(T&)> close_;
    const int deadlineMs_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    ModalReading reading_;
};

// The configuration tool's Load, as Qt's own runner asks it: a file dialog.
ModalReading readFileDialog()
{
    ModalWatch<QFileDialog> watch("language_zh_file_dialog.png", [](QFileDialog& dialog) { dialog.reject(); }, 20000);
    if (const auto command = commandById("pilotdeck.plugin.config_tool.kairon_config_tool"))
        command->execute(nullptr);
    QApplication::processEvents();
    // The sweep closed the tool's window, which the command only raises.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* load = window->findChild<QAbstractButton*>("btnLoadFromFile")) {
            window->show();
            QApplication::processEvents();
            load->click();
            window->close();
            break;
        }
    return watch.reading();
}

// A connect to a closed port on 127.0.0.1: the failure box with its details button.
ModalReading readMessageBox(NrvnPilotDeckMainWindow& window)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    // Closed with its details opened once more for their own picture.
    const auto closeWithDetails = [](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) == QMessageBox::ActionRole) button->click();
        saveWindow(box, "language_zh_connect_failure_details.png");
        box.button(QMessageBox::Ok)->click();
    };
    ModalWatch<QMessageBox> watch("language_zh_message_box.png", closeWithDetails, 20000);
    NrvnConnectDialog dialog(&window, context::getApplicationContext());
    dialog.show();
    dialog.findChild<QLineEdit*>("txtEditIp")->setText("127.0.0.1");
    dialog.findChild<QLineEdit*>("txtEditPort")->setText(QString::number(port));
    dialog.accept();
    // The reading says whether the box came up.
    static_cast<void>(watch.waitForIt());
    return watch.reading();
}

// Failures read in their boxes, each shown again in Qt's box with its details
// opened for the picture: a picture loaded under the composite map's filter in
// the map editor, and a forbidden-area move the robot refuses, for an id it has not.
std::vector<std::string> readFailureBoxes(NrvnPilotDeckMainWindow& window, ScriptedPromptRunner& prompts,
                                          const QString& folder)
{
    std::vector<std::string> english;
    const auto read = [&](size_t before, const std::string& picture, bool withDetails) {
        if (prompts.boxes().size() == before) {
            english.push_back(picture + ": no box");
            return;
        }
        const MessageBoxPrompt& box = prompts.boxes().back();
        for (const QString& text : {box.title, box.text})
            if (readsEnglish(text)) english.push_back(picture + ": " + text.toStdString());
        if (withDetails && box.detailedText.isEmpty()) english.push_back(picture + ": no details");
        if (saveBoxPicture(box, picture).empty()) english.push_back(picture + ": no picture");
    };

    const QString picture = folder + "/floor.png";
    if (!QImage(4, 4, QImage::Format_RGB32).save(picture)) english.push_back("no picture file to load");
    window.showMapEditor();
    if (NrvnMapEditorForm* editor = window.mapEditor()) {
        size_t before = prompts.boxes().size();
        prompts.chooseFile(
            {picture, QCoreApplication::translate("NrvnMapEditorForm", "NorVane Composite Map (*.nvcm)")});
        editor->onBtnLoadFromFileClicked();
        read(before, "language_zh_map_editor_failed_load_box", true);
        editor->close();
    }

    const auto workspace = boost::dynamic_pointer_cast<IWorkspace>(
        context::getApplicationContext()->findServiceByType(typeid(IWorkspace)));
    const auto move = commandById("pilotdeck.plugin.forbidden_area.command_moveforbiddenarea");
    if (!workspace || !move) {
        english.push_back("no forbidden-area move");
        return english;
    }
    move->execute(nullptr);
    features::artifact_provider::RectangleArea unknown;
    unknown.id = 999;
    unknown.usage = features::artifact_provider::ArtifactUsage::ForbiddenArea;
    unknown.rect = core::OrientedRect(-3, 1, -1, 1, 0.5f);
    workspace->clearAreaItems();
    workspace->addAreaItem(static_cast<int32_t>(unknown.usage), unknown);
    WorkmodeMouseEvent release;
    release.button = WorkmodeMouseButton::Left;
    const size_t before = prompts.boxes().size();
    if (const auto mode = workspace->currentWorkmode()) mode->onMouseRelease(release);
    read(before, "language_zh_area_move_refused_box", false);
    return english;
}

// What each command of the sweep did, in the order they run: the boxes with
// their titles and texts, the dialogs, windows and panels it opened, and the
// requests the robot applied. A failure prints the rows as they ran, in this
// form, ready to take in here once the change is meant.
const std::vector<SweepStep> expectedSweep{
    {"com.norvane.kairon.pilot_deck.command_connect_robots", {"panel 机器人"}},
    {"com.norvane.kairon.pilot_deck.command_displaysetting", {"panel 图层"}},
    {"com.norvane.kairon.pilot_deck.command_motion_strategy", {"panel 运动策略"}},
    {"pilotdeck.plugin.audit_log.audit_log", {"panel 审计日志"}},
    {"pilotdeck.plugin.config_tool.kairon_config_tool", {"window NrvnConfigToolForm"}},
    {"pilotdeck.plugin.coverage_area.command_draw_coverage_area", {"dialog addCoverageAreaDlg", "workmode"}},
    {"pilotdeck.plugin.dangerous_area.command_drawdangerousarea", {"dialog addDangerousAreaDlg", "workmode"}},
    {"pilotdeck.plugin.elevator_area.command_drawelevatorarea", {"dialog addElevatorAreaDlg", "workmode"}},
    {"pilotdeck.plugin.forbidden_area.command_drawforbiddenarea", {"dialog addForbiddenAreaDlg", "workmode"}},
    {"pilotdeck.plugin.forbidden_area.command_quickdrawforbiddenarea", {"workmode", "robot addrectanglearea"}},
    {"pilotdeck.plugin.forbidden_area.command_selectforbiddenarea", {"workmode"}},
    {"pilotdeck.plugin.forbidden_area.command_editforbiddenarea", {"dialog addForbiddenAreaDlg"}},
    {"pilotdeck.plugin.forbidden_area.command_moveforbiddenarea", {"workmode", "robot editrectanglearea"}},
    {"pilotdeck.plugin.forbidden_area.command_eraseforbiddenarea", {"workmode", "robot removerectangleareabyids"}},
    {"pilotdeck.plugin.framegrabber.command_lidars", {"panel 雷达"}},
    {"pilotdeck.plugin.maintenance_area.command_drawmaintenanceareamap", {"workmode", "robot addrectanglearea"}},
    {"pilotdeck.plugin.maintenance_area.command_selectmaintenancearea", {"workmode"}},
    {"pilotdeck.plugin.maintenance_area.command_erasemaintenanceareamap", {"robot removerectangleareabyids"}},
    {"pilotdeck.plugin.measure.measure_tool_cmd", {"panel 测量工具"}},
    {"pilotdeck.plugin.poi.create_poi", {"workmode"}},
    {"pilotdeck.plugin.poi.create_poi_by_current_position", {"dialog vemo::kairon::pilot_deck::NrvnPoiInfoDlg"}},
    {"pilotdeck.plugin.poi.select_poi", {"workmode"}},
    {"pilotdeck.plugin.poi.clear_poi", {"box 警告: 确定要清除全部 POI 吗？"}},
    {"pilotdeck.plugin.poi.edit_poi", {"workmode"}},
    {"pilotdeck.plugin.poi.edit_poi_by_current_position", {"workmode"}},
    {"pilotdeck.plugin.poi.create_tag", {"box 警告: 相机故障，获取标签位姿失败\n步骤：获取标签位姿\n机器人：SN-7001"}},
    {"pilotdeck.plugin.poi.adjust_poi", {"robot adjustpois"}},
    {"pilotdeck.plugin.poi.poi_manager", {"panel POI"}},
    {"pilotdeck.plugin.patrol.add_to_list", {"workmode"}},
    {"pilotdeck.plugin.patrol.clear_list", {}},
    {"pilotdeck.plugin.patrol.toggle", {}},
    {"pilotdeck.plugin.patrol.via_vtrack", {"workmode"}},
    {"pilotdeck.plugin.peer_log.peer_log", {"panel 对端日志"}},
    {"pilotdeck.plugin.relocation.recover_localization", {"workmode", "robot recoverlocalization"}},
    {"pilotdeck.plugin.schedule_area.command_drawschedulearea", {"dialog addRestrictedAreaDlg", "workmode"}},
    {"pilotdeck.plugin.schedule_area.command_setmapid", {"dialog NrvnSetMapIdForm", "dialog addRestrictedAreaDlg"}},
    {"pilotdeck.plugin.virtualtrack.command_drawlinetrack", {"workmode", "robot addline"}},
    {"pilotdeck.plugin.virtualtrack.command_drawcurvetrack", {"workmode", "robot addlines"}},
    {"pilotdeck.plugin.virtualtrack.command_selecttrack", {"workmode"}},
    {"pilotdeck.plugin.virtualtrack.command_movetrack", {"workmode", "robot movelines"}},
    {"pilotdeck.plugin.virtualtrack.command_erasetrack", {"workmode", "robot removelinebyid"}},
    {"pilotdeck.plugin.virtualtrack.command_cleartracks", {"workmode", "robot clearlines"}},
    {"pilotdeck.plugin.virtualtrack.command_toggle_virtualtrack_with_oa", {"workmode"}},
    {"pilotdeck.plugin.virtualtrack.command_movebytrack", {"workmode"}},
    {"pilotdeck.plugin.vexel_cfg_tool.vexel_cfg_tool", {"window VexelCfgInitForm"}},
};

// Chosen in the Language dialog, Chinese is the whole program's at the next
// start: the host's window and map editor, what each plug-in's commands open,
// and Qt's own dialogs through Qt's translation.
TEST_F(ProgramEntryTest, ChineseChosenInTheLanguageDialogIsTheWholeProgramsAtTheNextStart)
{
    ASSERT_EQ(linkShippedPlugins(data + "/plugins"), 19);
    hooks.windowShown = [](NrvnPilotDeckMainWindow& window) {
        QTimer::singleShot(0, &window, [&window] {
            NrvnLanguageDlg dialog(&window);
            auto* languages = dialog.findChild<QComboBox*>("cmbLanguage");
            languages->setCurrentIndex(languages->findData("zh"));
            dialog.findChild<QAbstractButton*>("btnOK")->click();
            window.close();
        });
    };
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(storedSetting(data, "language"), "zh");
    // The file dialog opens in the home folder: the data folder, with a saved configuration in it.
    const HomeFolder home(data);
    QFile saved(data + "/cfg1.krconf");
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly) && saved.write("{}\n") == 3);
    saved.close();

    // A robot with a map, so the plug-ins' map commands are enabled.
    pilotdeck::test::SimulatedRobot robot(0, "SN-7001");
    std::vector<std::string> mainWindowEnglish{"not run"};
    std::vector<std::string> editorEnglish{"not run"};
    std::vector<std::string> dialogEnglish{"not run"};
    PluginSweep plugins;
    ModalReading fileDialog;
    ModalReading messageBox;
    std::vector<std::string> failureEnglish{"not run"};
    QString connection;
    bool chineseDrawn = false;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        const auto context = context::getApplicationContext();
        const auto manager =
            boost::dynamic_pointer_cast<RobotManager>(context->findServiceByType(typeid(IRobotManager)));
        ASSERT_TRUE(manager);
        manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
        whenReady(
            [manager] {
                // The map has come: drawing an area is possible.
                const auto draw = commandById("pilotdeck.plugin.forbidden_area.command_drawforbiddenarea");
                return manager->getSelectedRobot() != nullptr && draw && draw->isEnabled();
            },
            [&, manager](bool) {
                QApplication::processEvents();
                connection = window.connectionLabel()->text();
                chineseDrawn = drawsEveryCharacter(*window.connectionLabel(), connection);
                // The ribbon ends on the SLAM tab, where the plug-in's 恢复定位 sits beside the host's buttons.
                mainWindowEnglish = englishTextsOfEveryPage(window, *window.topMenuWidget(), "SLAM");
                saveWindow(window, "language_zh_main_window.png");

                window.showMapEditor();
                if (NrvnMapEditorForm* editor = window.mapEditor()) {
                    QApplication::processEvents();
                    auto* pages = editor->findChild<QTabWidget*>("mapEditorTabWidget");
                    editorEnglish = pages ? englishTextsOfEveryPage(*editor, *pages, "虚拟墙")
                                          : std::vector<std::string>{"no tabs"};
                    saveWindow(*editor, "language_zh_map_editor.png");
                    editor->close();
                }

                plugins = sweepPluginCommands(window, *prompts, robot, *manager->getSelectedRobot());
                failureEnglish = readFailureBoxes(window, *prompts, data);

                // Qt's own dialogs, as the program's own runner shows them.
                const auto scripted = PromptRunner::install(nullptr);
                fileDialog = readFileDialog();
                messageBox = readMessageBox(window);
                PromptRunner::install(scripted);

                NrvnLanguageDlg dialog(&window);
                dialog.show();
                QApplication::processEvents();
                dialogEnglish = englishTexts(dialog);
                saveWindow(dialog, "language_zh_language_dialog.png");
                auto* languages = dialog.findChild<QComboBox*>("cmbLanguage");
                languages->setCurrentIndex(languages->findData("zh"));
                dialog.findChild<QAbstractButton*>("btnOK")->click();
                window.close();
            },
            schedule::deadlineMs(schedule::connectedAndPolled({"map"})));
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(connection.toStdString(), "已连接");
    EXPECT_TRUE(chineseDrawn);
    EXPECT_TRUE(mainWindowEnglish.empty()) << testing::PrintToString(mainWindowEnglish);
    EXPECT_TRUE(editorEnglish.empty()) << testing::PrintToString(editorEnglish);
    // The other three bring layers only, read in the layer panel.
    EXPECT_EQ(plugins.plugins, (std::set<std::string>{"audit_log", "config_tool", "coverage_area", "dangerous_area",
                                                       "elevator_area", "forbidden_area", "framegrabber",
                                                       "maintenance_area", "measure", "patrol", "peer_log", "poi",
                                                       "relocation", "schedule_area", "vexel_cfg_tool",
                                                       "virtualtrack"}))
        << plugins.commands << " commands ran";
    EXPECT_EQ(plugins.commands, 45) << printed(plugins.steps);
    EXPECT_TRUE(printed(plugins.steps) == printed(expectedSweep))
        << "rows that differ:" << differingRows(plugins.steps, expectedSweep) << "\nthe sweep ran:" << printed(plugins.steps);
    // Patrolling and clearing an empty patrol list have nothing to show or send.
    EXPECT_THAT(idleCommands(plugins.steps),
                testing::ElementsAre("pilotdeck.plugin.patrol.clear_list", "pilotdeck.plugin.patrol.toggle"))
        << printed(plugins.steps);
    EXPECT_THAT(plugins.lagging, testing::IsEmpty());
    // At 1024 x 768 every dock's controls are its own to show.
    EXPECT_THAT(plugins.dockOverlaps, testing::IsEmpty());
    EXPECT_TRUE(plugins.english.empty()) << testing::PrintToString(plugins.english);
    EXPECT_TRUE(failureEnglish.empty()) << testing::PrintToString(failureEnglish);
    EXPECT_TRUE(dialogEnglish.empty()) << testing::PrintToString(dialogEnglish);
    EXPECT_TRUE(fileDialog.seen);
    EXPECT_TRUE(fileDialog.english.empty()) << testing::PrintToString(fileDialog.english);
    EXPECT_TRUE(messageBox.seen);
    EXPECT_TRUE(messageBox.english.empty()) << testing::PrintToString(messageBox.english);
    EXPECT_TRUE(messageBox.buttons.contains("确定")) << messageBox.buttons.join(", ").toStdString();
    ASSERT_FALSE(prompts->boxes().empty());
    EXPECT_EQ(prompts->boxes().back().title.toStdString(), "提示");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
