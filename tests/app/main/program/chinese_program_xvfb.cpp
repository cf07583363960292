// Chinese chosen in the Language dialog is the whole program's at the next
// start, on the xcb platform of the run's Xvfb: the host's window and map
// editor, every shipped plug-in's commands with the docks, windows, dialogs and
// boxes they open, and Qt's own file dialog and message box.
#include "english_texts.h"
#include "main/nrvn_language_dlg.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "program_entry_fixture.h"
#include "program_files.h"
#include "robot_caught_up.h"

#include "context/application_context.h"
#include "host_api/commands/i_command.h"
#include "host_api/workmodes/i_workmode.h"
#include "host_api/workmodes/workmode_mouse_event.h"
#include "host_api/workspace/i_workspace.h"
#include "robots/nrvn_connect_dialog.h"
#include "host_api/controller/controller.h"
#include "robots/robot_manager.h"
#include "support/app/qt_printers.h"
#include "support/app/screenshot.h"
#include "support/simulated_robot/simulated_robot.h"
#include "support/test_executable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Links every built plug-in into the data folder's plug-in folder; how many.
int linkShippedPlugins(const QString& plugins)
{
    QDir().mkpath(plugins);
    const QDir built(QString::fromStdString(pilotdeck::test::besideTestExecutable(PILOTDECK_SHIPPED_PLUGINS)));
    int linked = 0;
    for (const QString& id : built.entryList({"pilotdeck.plugin.*"}, QDir::Dirs))
        if (QFile::link(built.filePath(id), plugins + "/" + id)) ++linked;
    return linked;
}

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

void saveWindow(QWidget& window, const QString& name)
{
    QApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(screen.copy(window.frameGeometry()).save(screenshotPath(name))) << name.toStdString();
}

QString windowName(const QWidget& window)
{
    return window.objectName().isEmpty() ? QString(window.metaObject()->className()) : window.objectName();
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

// The commands, as the command manager collects them from the context.
std::vector<boost::shared_ptr<ICommand>> allCommands()
{
    std::vector<boost::shared_ptr<ICommand>> commands;
    for (const auto& service : context::getApplicationContext()->getAllServices())
        if (const auto command = boost::dynamic_pointer_cast<ICommand>(service)) commands.push_back(command);
    return commands;
}

boost::shared_ptr<ICommand> commandById(const std::string& id)
{
    for (const auto& command : allCommands())
        if (command->getId() == id) return command;
    return nullptr;
}

boost::shared_ptr<IWorkmode> currentWorkmode()
{
    const auto workspace = boost::dynamic_pointer_cast<IWorkspace>(
        context::getApplicationContext()->findServiceByType(typeid(IWorkspace)));
    return workspace ? workspace->currentWorkmode() : nullptr;
}

// A left-button drag across the room's free part, handed to the current
// workmode as the map view would: a drawing mode then asks for its area's
// details, a POI mode for its point's.
void dragAcrossTheMap()
{
    const auto mode = currentWorkmode();
    if (!mode) return;
    WorkmodeMouseEvent from;
    from.button = from.buttons = WorkmodeMouseButton::Left;
    from.x = 100;
    from.y = 100;
    from.mapX = -3.2f;
    from.mapY = 1.0f;
    from.mapValid = true;
    WorkmodeMouseEvent to = from;
    to.button = WorkmodeMouseButton::None;
    to.previousX = from.x;
    to.previousY = from.y;
    to.x = 200;
    to.y = 160;
    to.mapX = -1.2f;
    to.mapY = 2.0f;
    mode->onMousePress(from);
    mode->onMouseMove(to);
    mode->onMouseDrag(to, {from, to});
    to.button = WorkmodeMouseButton::Left;
    to.buttons = WorkmodeMouseButton::None;
    mode->onMouseRelease(to);
    QApplication::processEvents();
}

// One command of the sweep and what it did: "box 提示", "dialog addForbiddenAreaDlg",
// "window …", "panel …" (a dock it showed), "workmode" (its own on the map),
// "robot addpoi" (a request that is no question).
struct SweepStep {
    std::string command;
    std::vector<std::string> effects;
};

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
};

std::string printed(const std::vector<SweepStep>& steps)
{
    std::string out;
    for (const SweepStep& step : steps) {
        out += "\n  " + step.command + ":";
        for (const std::string& effect : step.effects) out += " [" + effect + "]";
    }
    return out;
}

// The commands that opened nothing and changed nothing on the robot.
std::vector<std::string> idleCommands(const std::vector<SweepStep>& steps)
{
    std::vector<std::string> idle;
    for (const SweepStep& step : steps)
        if (step.effects.empty()) idle.push_back(step.command);
    return idle;
}

// The words of the requests the robot took from index `from` on that ask nothing.
std::vector<std::string> robotChanges(const pilotdeck::test::SimulatedRobot& robot, std::size_t from)
{
    const auto asks = [](const std::string& word) {
        return word.rfind("get", 0) == 0 || word.rfind("enum", 0) == 0 || word == "diagnosis";
    };
    std::vector<std::string> words;
    const std::vector<Json::Value> requests = robot.requests();
    for (std::size_t i = from; i < requests.size(); ++i) {
        const std::string word = requests[i].isObject() ? requests[i]["command"].asString() : std::string();
        if (!word.empty() && !asks(word)) words.push_back("robot " + word);
    }
    return words;
}

std::set<QDockWidget*> visibleDocks(QWidget& window)
{
    std::set<QDockWidget*> docks;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>())
        if (dock->isVisible()) docks.insert(dock);
    return docks;
}

void readOpened(QWidget& window, const QString& what, PluginSweep& sweep)
{
    addNew(sweep.english, englishOfWindow(window));
    const QString name = "language_zh_" + what.section("::", -1) + ".png";
    if (sweep.pictures.insert(name).second) saveWindow(window, name);
}

// Runs every plug-in command once, as its button would, and reads what each
// opens: the docks, the new windows, and the dialogs and boxes asked through
// the scripted runner (a dialog is shown for the reading, then refused).
// While a command runs, the robot's area map answers as it did before, as when
// the poll lands late on a loaded machine; each command starts once the
// program's robot data shows what the last one changed, so its enabled rule
// reads the robot, not the poll's timing.
PluginSweep sweepPluginCommands(NrvnPilotDeckMainWindow& window, ScriptedPromptRunner& prompts,
                                pilotdeck::test::SimulatedRobot& robot, IRobot& connected)
{
    static const std::set<std::string> hostDocks{"com.norvane.kairon.pilot_deck.command_displaysetting",
                                                 "com.norvane.kairon.pilot_deck.command_motion_strategy",
                                                 "com.norvane.kairon.pilot_deck.command_connect_robots"};
    PluginSweep sweep;
    robot.setRecording(true);
    std::vector<std::string> effects;
    prompts.onBox([&sweep, &effects](const MessageBoxPrompt& box) {
        effects.push_back("box " + box.title.toStdString());
        for (const QString& text : {box.title, box.text})
            if (readsEnglish(text))
                addNew(sweep.english, {"box " + box.title.toStdString() + ": " + text.toStdString()});
    });
    // One reading stays queued for the next dialog asked, whichever command asks it.
    bool queued = false;
    const auto readDialog = [&sweep, &queued, &effects](QDialog& dialog) {
        queued = false;
        effects.push_back("dialog " + windowName(dialog).toStdString());
        dialog.show();
        QApplication::processEvents();
        readOpened(dialog, windowName(dialog), sweep);
        dialog.hide();
        return int(QDialog::Rejected);
    };
    const QWidgetList before = QApplication::topLevelWidgets();
    for (const auto& command : allCommands()) {
        const std::string id = command->getId();
        // The host's docks too: its layer panel lists the plug-ins' layers.
        const bool hostDock = hostDocks.count(id) > 0;
        if ((id.rfind("pilotdeck.plugin.", 0) != 0 && !hostDock) || !command->isEnabled()) continue;
        if (!hostDock) sweep.plugins.insert(QString::fromStdString(id).section('.', 2, 2).toStdString());
        ++sweep.commands;
        effects.clear();
        const std::size_t requestsBefore = robot.requests().size();
        const std::set<QDockWidget*> docksBefore = visibleDocks(window);
        const auto queueReading = [&] {
            if (!queued) prompts.actOnDialog(readDialog);
            queued = true;
        };
        queueReading();
        const auto modeBefore = currentWorkmode();
        robot.holdAreaMap(true);
        command->execute(nullptr);
        QApplication::processEvents();
        // Some leave with what the drag adds.
        const bool workmode = command->isChecked() || currentWorkmode() != modeBefore;
        queueReading();
        dragAcrossTheMap();
        if (workmode || command->isChecked()) effects.push_back("workmode");
        for (QDockWidget* dock : window.findChildren<QDockWidget*>()) {
            if (!dock->isVisible()) continue;
            if (!docksBefore.count(dock)) effects.push_back("panel " + dock->windowTitle().toStdString());
            dock->raise();
            QApplication::processEvents();
            std::vector<std::string> english = englishTexts(*dock);
            for (std::string& text : english) text.insert(0, "dock " + dock->windowTitle().toStdString() + ": ");
            addNew(sweep.english, english);
        }
        for (QWidget* opened : QApplication::topLevelWidgets()) {
            if (before.contains(opened) || !opened->isVisible() || qobject_cast<QMenu*>(opened)) continue;
            effects.push_back("window " + windowName(*opened).toStdString());
            readOpened(*opened, QString::fromStdString(command->getId()).section('.', 2), sweep);
            opened->close();
        }
        robot.holdAreaMap(false);
        const auto controller = connected.getController();
        const std::string lag = controller && connected.getRobotData()
                                    ? waitUntilDataHasCaughtUp(*controller, *connected.getRobotData(), 10000)
                                    : std::string("no robot");
        if (!lag.empty()) sweep.lagging.push_back(id + ": " + lag);
        for (std::string& change : robotChanges(robot, requestsBefore)) effects.push_back(std::move(change));
        sweep.steps.push_back({id, effects});
    }
    saveWindow(window, "language_zh_plugins.png");
    prompts.onBox({});
    robot.setRecording(false);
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
    ModalWatch<QMessageBox> watch(
        "language_zh_message_box.png", [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, 20000);
    NrvnConnectDialog dialog(&window, context::getApplicationContext());
    dialog.show();
    dialog.findChild<QLineEdit*>("txtEditIp")->setText("127.0.0.1");
    dialog.findChild<QLineEdit*>("txtEditPort")->setText(QString::number(port));
    dialog.accept();
    // The reading says whether the box came up.
    static_cast<void>(watch.waitForIt());
    return watch.reading();
}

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
    pilotdeck::test::SimulatedRobot robot(0, "SIM-LANGUAGE");
    std::vector<std::string> mainWindowEnglish{"not run"};
    std::vector<std::string> editorEnglish{"not run"};
    std::vector<std::string> dialogEnglish{"not run"};
    PluginSweep plugins;
    ModalReading fileDialog;
    ModalReading messageBox;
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
            20000);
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
    EXPECT_EQ(plugins.commands, 43) << printed(plugins.steps);
    // Patrolling and clearing an empty patrol list have nothing to show or send.
    EXPECT_THAT(idleCommands(plugins.steps),
                testing::ElementsAre("pilotdeck.plugin.patrol.clear_list", "pilotdeck.plugin.patrol.toggle"))
        << printed(plugins.steps);
    EXPECT_THAT(plugins.lagging, testing::IsEmpty());
    EXPECT_TRUE(plugins.english.empty()) << testing::PrintToString(plugins.english);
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
