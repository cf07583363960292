// The program's entry function as a user meets it, on the xcb platform of the
// run's Xvfb: the window comes up, connects to a fake robot on 127.0.0.1,
// closes, and leaves its log and settings behind; exit code 888 relaunches.
#include "main/find_service.h"
#include "main/nrvn_language_dlg.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "main/program_entry.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "program_files.h"

#include "cloud/nrvn_account_info_widget.h"
#include "cloud/nrvn_account_widget.h"
#include "cloud/nrvn_clicked_label.h"
#include "cloud/saved_login_keys.h"
#include "host_api/services/i_config_manager.h"
#include "main/nrvn_top_menu_widget.h"

#include "robots/robot_manager.h"
#include "workspace/pilot_deck_main_service.h"
#include "context/application_context.h"
#include "context/base_service.h"
#include "support/connect_replies.h"
#include "support/app/qt_printers.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/fake_robot.h"
#include "support/temp_folder.h"
#include "support/test_executable.h"
#include "host_api/commands/i_command_manager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

struct Launch {
    QString program;
    QStringList arguments;
};

// What the top bar showed in a run, and where its picture went.
struct TopBar {
    QString name;
    bool triangle = false;
    std::vector<std::string> unreadable;
    std::string screenshot;
};

class ProgramEntryTest : public ::testing::Test {
protected:
    ProgramEntryTest()
    {
        hooks.dataFolder = data;
        hooks.promptRunner = prompts;
        hooks.launcher = [this](const QString& program, const QStringList& arguments) {
            launches.push_back({program, arguments});
            return true;
        };
    }

    int run(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), "pilotdeck");
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        return runPilotDeck(int(arguments.size()), argv.data(), hooks);
    }

    pilotdeck::test::TempFolder folder;
    const QString data = QString::fromStdString(folder.path());
    boost::shared_ptr<ScriptedPromptRunner> prompts = boost::make_shared<ScriptedPromptRunner>();
    std::vector<Launch> launches;
    ProgramHooks hooks;
};

// Polls every 50 ms on the event loop until done() holds or the deadline passes, then finishes.
void whenReady(std::function<bool()> done, std::function<void(bool)> finish, int deadlineMs)
{
    auto* timer = new QTimer;
    auto* elapsed = new QElapsedTimer;
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        const bool ready = done();
        if (!ready && elapsed->elapsed() < deadlineMs) return;
        timer->stop();
        timer->deleteLater();
        delete elapsed;
        finish(ready);
    });
    timer->start(50);
}

NrvnClickedLabel* accountName(NrvnPilotDeckMainWindow& window)
{
    return window.topMenu()->accountWidget()->findChild<NrvnClickedLabel*>("lblAccountName");
}

// The account's texts and a picture of the window's top, panel included.
TopBar lookAtTopBar(NrvnPilotDeckMainWindow& window, const QString& screenshotName)
{
    QApplication::processEvents();
    TopBar bar;
    bar.name = accountName(window)->text();
    bar.triangle = window.topMenu()->accountWidget()->findChild<QPushButton*>("btnTriangle")->isVisible();
    bar.unreadable = unreadableTexts(window);
    const QString path = screenshotPath(screenshotName);
    if (window.grab(QRect(0, 0, window.width(), 160)).save(path)) bar.screenshot = path.toStdString();
    return bar;
}

TEST_F(ProgramEntryTest, ShowsTheWindowConnectsARobotAndShutsDownCleanly)
{
    pilotdeck::test::FakeRobot robot;
    pilotdeck::test::answerConnectRequests(robot);
    bool connected = false;
    bool shown = false;
    bool robotTab = false;
    QString accountText;
    int frames = 0;
    std::string screenshot;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        shown = window.isVisible() && window.isEnabled() && window.isReady();
        accountText = accountName(window)->text();
        const auto context = context::getApplicationContext();
        const auto manager =
            boost::dynamic_pointer_cast<RobotManager>(context->findServiceByType(typeid(IRobotManager)));
        ASSERT_TRUE(manager);
        const auto facade =
            boost::dynamic_pointer_cast<PilotDeckMainService>(context->findServiceByType(typeid(IPilotDeckMain)));
        ASSERT_TRUE(facade);
        QObject::connect(facade.get(), &PilotDeckMainService::signalPDMainUpdate, [&frames] { ++frames; });
        manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
        // Connected, and a second's worth of frames drawn since.
        whenReady(
            [&window, &frames, manager] {
                return manager->getSelectedRobot() && manager->getRobots().size() == 1 &&
                       window.connectionLabel()->text() == "Connected" && frames >= 30;
            },
            [&](bool ready) {
                connected = ready;
                robotTab = window.workspaceTabWidget()->currentWidget() == window.mapViewPage() &&
                           window.workspaceTabWidget()->tabText(0) == "Robot";
                QApplication::processEvents();
                const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
                const QString path = screenshotPath("main_window.png");
                if (screen.copy(window.frameGeometry()).save(path)) screenshot = path.toStdString();
                window.close();
            },
            20000);
    };

    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(accountText, "Offline Mode");
    EXPECT_TRUE(connected) << frames << " frames";
    EXPECT_TRUE(robotTab);
    EXPECT_FALSE(screenshot.empty());
    EXPECT_TRUE(robot.waitForHangUps(1, std::chrono::seconds(10)));
    EXPECT_TRUE(waitForLog(data, "exit code: 0."));
    EXPECT_EQ(storedSetting(data, "window.width"), "1024");
    EXPECT_EQ(storedSetting(data, "window.height"), "768");
    EXPECT_EQ(storedSetting(data, "window.full_screen_mode"), "false");
    EXPECT_EQ(storedSetting(data, "login_status"), "false");
    EXPECT_TRUE(launches.empty());
    EXPECT_TRUE(prompts->boxes().empty());
    EXPECT_TRUE(context::getApplicationContext()->getAllServices().empty());
}

TEST_F(ProgramEntryTest, ExitCode888StartsTheProgramOnceMoreAndReturns0)
{
    hooks.windowShown = [](NrvnPilotDeckMainWindow&) {
        QTimer::singleShot(0, [] { QCoreApplication::exit(restartExitCode); });
    };
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(launches.front().program.endsWith("/app_main_program_xvfb_tests"));
    EXPECT_TRUE(launches.front().arguments.isEmpty());
    EXPECT_TRUE(waitForLog(data, "exit code: 888."));
}

// Signed in from an earlier run: the top bar names the account, its panel
// signs out, and the program comes back signed out.
TEST_F(ProgramEntryTest, SigningOutFromTheTopBarClearsTheStoredLoginAndStartsAgainOffline)
{
    const auto config = [] {
        return boost::dynamic_pointer_cast<IConfigManager>(
            context::getApplicationContext()->findServiceByType(typeid(IConfigManager)));
    };
    const auto storeLogin = [&config] {
        writeSignedIn(context::getApplicationContext(), R"({"display_name": "Ann"})");
        config()->setValue("login_userToken", QString("sealed token record"));
    };
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        storeLogin();
        QTimer::singleShot(0, &window, &QWidget::close);
    };
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(storedSetting(data, "login_status"), "true");

    TopBar signedIn;
    bool panelOpened = false;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        // The hand-over has reset the stored login after the top bar read it;
        // store it once more so what is found afterwards is the sign-out's own writing.
        storeLogin();
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(accountName(window), Qt::LeftButton);
            NrvnAccountInfoWidget* panel = window.topMenu()->accountInfo();
            panelOpened = panel->isVisible();
            signedIn = lookAtTopBar(window, "program_top_bar_signed_in.png");
            auto* signOut = panel->findChild<NrvnClickedLabel*>("lblLogOut");
            if (signOut != nullptr) QTest::mouseClick(signOut, Qt::LeftButton);
            // A stop in case the click never ends the loop.
            QTimer::singleShot(10000, &window, &QWidget::close);
        });
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(signedIn.name, "Ann");
    EXPECT_TRUE(signedIn.triangle);
    EXPECT_TRUE(panelOpened);
    EXPECT_TRUE(signedIn.unreadable.empty()) << testing::PrintToString(signedIn.unreadable);
    EXPECT_FALSE(signedIn.screenshot.empty());
    EXPECT_TRUE(waitForLog(data, "exit code: 888."));
    EXPECT_EQ(storedSetting(data, "login_status"), "false");
    EXPECT_EQ(storedSetting(data, "login_userInfo"), "");
    EXPECT_EQ(storedSetting(data, "login_userToken"), "");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(launches.front().arguments.isEmpty());

    // The start that the launch asked for, on the same data folder.
    TopBar offline;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(accountName(window), Qt::LeftButton);
            panelOpened = window.topMenu()->accountInfo()->isVisible();
            offline = lookAtTopBar(window, "program_top_bar_offline.png");
            window.close();
        });
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(offline.name, "Offline Mode");
    EXPECT_FALSE(offline.triangle);
    EXPECT_FALSE(panelOpened);
    EXPECT_TRUE(offline.unreadable.empty()) << testing::PrintToString(offline.unreadable);
    EXPECT_FALSE(offline.screenshot.empty());
    EXPECT_EQ(launches.size(), 1u);
}

TEST_F(ProgramEntryTest, HelpAfterAnOptionStoresTheOptionShowsTheUsageAndEnds)
{
    bool built = false;
    hooks.windowShown = [&built](NrvnPilotDeckMainWindow&) { built = true; };
    EXPECT_EQ(run({"--fullscreen", "-h"}), 0);
    EXPECT_FALSE(built);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes().front().title, "Help");
    EXPECT_TRUE(prompts->boxes().front().text.startsWith("Norvane Pilot Deck\n\nCommand Line Option Usage:"));
    EXPECT_EQ(storedSetting(data, "window.full_screen_mode"), "true");
    EXPECT_TRUE(context::getApplicationContext()->getAllServices().empty());
}

// A service already holding the plug-in host's id makes the context refuse
// the host: the start-up fails with code 1 and leaves no window behind.
class IdTaker : public context::BaseService<IdTaker> {
protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }
};

TEST_F(ProgramEntryTest, AFailingCompositionEndsWithCode1AndLeavesNoWindowBehind)
{
    const auto context = context::getApplicationContext();
    const auto taker = boost::make_shared<IdTaker>();
    taker->setServiceId("com.norvane.kairon.pilot_deck.plugin_manager");
    context->addService(taker);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(NrvnPilotDeckMainWindow::instance(), nullptr);
    EXPECT_TRUE(waitForLog(data, "start-up failed: duplicate service id"));
    context->stopAllServices();
    context->removeAllServices();
}

// The shown texts of the window's buttons, labels, tabs, group boxes and docks
// that still hold an English word; names that are the same in every language
// (the maker, the product, POI, units) are no words to translate.
std::vector<std::string> englishTexts(QWidget& window)
{
    static const QRegularExpression names(
        "Norvane|Pilotdeck|KAIRON|Kairon|POI|SLAM|WIFI|OpenGL|IP|ID|\\b(m|s|rad|deg|m/s)\\b|<[^>]*>");
    static const QRegularExpression word("[A-Za-z]{2,}");
    std::vector<std::string> english;
    auto check = [&](QWidget& owner, const QString& text) {
        if (!owner.isVisible()) return;
        QString rest = text;
        if (rest.remove(names).contains(word)) english.push_back(text.toStdString());
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.push_front(&window);
    for (QWidget* widget : widgets) {
        if (widget->isWindow()) check(*widget, widget->windowTitle());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) check(*button, button->text());
        if (auto* label = qobject_cast<QLabel*>(widget)) check(*label, label->text());
        if (auto* box = qobject_cast<QGroupBox*>(widget)) check(*box, box->title());
        if (auto* dock = qobject_cast<QDockWidget*>(widget)) check(*dock, dock->windowTitle());
        if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab) check(*tabs, tabs->tabText(tab));
    }
    return english;
}

// englishTexts over each page of the tabs in turn; the tabs end on the page titled last.
std::vector<std::string> englishTextsOfEveryPage(QWidget& window, QTabWidget& tabs, const QString& last)
{
    std::vector<std::string> english;
    for (int page = 0; page < tabs.count(); ++page) {
        tabs.setCurrentIndex(page);
        QApplication::processEvents();
        for (std::string& text : englishTexts(window))
            if (std::find(english.begin(), english.end(), text) == english.end()) english.push_back(std::move(text));
    }
    for (int page = 0; page < tabs.count(); ++page)
        if (tabs.tabText(page) == last) tabs.setCurrentIndex(page);
    return english;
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

// Chosen in the Language dialog, Chinese is the whole program's at the next
// start: the host's window, its map editor and the plug-ins' commands and docks.
TEST_F(ProgramEntryTest, ChineseChosenInTheLanguageDialogIsTheWholeProgramsAtTheNextStart)
{
    const QString plugins = data + "/plugins";
    QDir().mkpath(plugins);
    for (const char* id : {"pilotdeck.plugin.relocation", "pilotdeck.plugin.measure", "pilotdeck.plugin.poi",
                           "pilotdeck.plugin.patrol"}) {
        const std::string built = pilotdeck::test::besideTestExecutable(PILOTDECK_SHIPPED_PLUGINS "/") + id;
        ASSERT_TRUE(QFile::link(QString::fromStdString(built), plugins + "/" + id)) << id;
    }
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

    pilotdeck::test::FakeRobot robot;
    pilotdeck::test::answerConnectRequests(robot);
    std::vector<std::string> mainWindowEnglish{"not run"};
    std::vector<std::string> editorEnglish{"not run"};
    std::vector<std::string> dockEnglish{"not run"};
    std::vector<std::string> dialogEnglish{"not run"};
    QString connection;
    bool chineseDrawn = false;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        const auto context = context::getApplicationContext();
        const auto manager =
            boost::dynamic_pointer_cast<RobotManager>(context->findServiceByType(typeid(IRobotManager)));
        ASSERT_TRUE(manager);
        manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
        whenReady(
            [manager] { return manager->getSelectedRobot() != nullptr; },
            [&](bool) {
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

                const auto commands = findService<ICommandManager>(*context::getApplicationContext());
                for (const char* id : {"pilotdeck.plugin.poi.poi_manager", "pilotdeck.plugin.measure.measure_tool_cmd"})
                    if (const auto command = commands ? commands->command(id) : nullptr) command->execute(nullptr);
                QApplication::processEvents();
                dockEnglish.clear();
                for (QDockWidget* dock : window.findChildren<QDockWidget*>()) {
                    dock->raise();
                    QApplication::processEvents();
                    const std::vector<std::string> english = englishTexts(*dock);
                    dockEnglish.insert(dockEnglish.end(), english.begin(), english.end());
                }
                saveWindow(window, "language_zh_plugins.png");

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
    EXPECT_TRUE(dockEnglish.empty()) << testing::PrintToString(dockEnglish);
    EXPECT_TRUE(dialogEnglish.empty()) << testing::PrintToString(dialogEnglish);
    ASSERT_EQ(prompts->boxes().size(), 2u);
    EXPECT_EQ(prompts->boxes().back().title.toStdString(), "提示");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
