// The program's entry function as a user meets it, on the xcb platform of the
// run's Xvfb: the window comes up, connects to a fake robot on 127.0.0.1,
// closes, and leaves its log and settings behind; exit code 888 relaunches.
#include "main/nrvn_pilot_deck_main_window.h"
#include "program_entry_fixture.h"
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
#include "support/app/schedule_deadline.h"
#include "support/app/screenshot.h"
#include "support/fake_robot.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;

// What the top bar showed in a run, and where its picture went.
struct TopBar {
    // Stays empty until lookAtTopBar() fills it, so a hook that did not get that far fails the
    // name comparisons made after run().
    QString name;
    bool triangle = false;
    std::vector<std::string> unreadable;
    std::string screenshot;
};

// Finds the label by its object name below the top menu's account widget. The widget tree keeps
// ownership, so the pointer is good no longer than the window of the current run.
NrvnClickedLabel* accountName(NrvnPilotDeckMainWindow& window)
{
    return window.topMenu()->accountWidget()->findChild<NrvnClickedLabel*>("lblAccountName");
}

// The account's texts and a picture of the window's top, panel included.
TopBar lookAtTopBar(NrvnPilotDeckMainWindow& window, const QString& screenshotName)
{
    // Handles the events a preceding click left pending, so the texts, the visibility and the
    // picture show the settled state.
    QApplication::processEvents();
    TopBar bar;
    bar.name = accountName(window)->text();
    // isVisible() also needs every parent up to the window to be shown, so this says what is on
    // screen and not merely that the button was not hidden.
    bar.triangle = window.topMenu()->accountWidget()->findChild<QPushButton*>("btnTriangle")->isVisible();
    bar.unreadable = unreadableTexts(window);
    const QString path = screenshotPath(screenshotName);
    // Renders the top 160 pixels across the window's full width. The path is kept only when saving
    // succeeded, so an empty screenshot tells the caller that no picture was written.
    if (window.grab(QRect(0, 0, window.width(), 160)).save(path)) bar.screenshot = path.toStdString();
    return bar;
}

TEST_F(ProgramEntryTest, ShowsTheWindowConnectsARobotAndShutsDownCleanly)
{
    // Declared ahead of run() so that the robot outlives the program and can still report the
    // hang-up afterwards.
    pilotdeck::test::FakeRobot robot;
    pilotdeck::test::answerConnectRequests(robot);
    bool connected = false;
    bool shown = false;
    bool robotTab = false;
    QString accountText;
    int frames = 0;
    std::string screenshot;
    // The hook runs inside run(). It starts the connection and returns, since whenReady() polls on
    // the event loop; results go into the test's locals, which outlive the run and are checked
    // after it.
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
        // Counting starts here, before the connection is asked for, so frames drawn while
        // connecting count towards the 30 as well.
        QObject::connect(facade.get(), &PilotDeckMainService::signalPDMainUpdate, [&frames] { ++frames; });
        manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
        // Connected, and a second's worth of frames drawn since.
        whenReady(
            [&window, &frames, manager] {
                // manager is captured by value, which keeps it alive after the hook's own pointer
                // is gone. The robot list, the selection and the label have to agree in the same
                // poll.
                return manager->getSelectedRobot() && manager->getRobots().size() == 1 &&
                       window.connectionLabel()->text() == "Connected" && frames >= 30;
            },
            [&](bool ready) {
                // On a missed deadline ready is false, yet the picture is still taken and the
                // window closed, so run() returns and the failure is reported below with the frame
                // count.
                connected = ready;
                robotTab = window.workspaceTabWidget()->currentWidget() == window.mapViewPage() &&
                           window.workspaceTabWidget()->tabText(0) == "Robot";
                QApplication::processEvents();
                // Window 0 is the whole screen; cutting it to frameGeometry() gives what is really
                // displayed there, unlike a grab of the widget alone.
                const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
                const QString path = screenshotPath("main_window.png");
                if (screen.copy(window.frameGeometry()).save(path)) screenshot = path.toStdString();
                window.close();
            },
            schedule::deadlineMs(schedule::connected()));
    };

    // Blocks until the window has closed; the values checked below were set by the hook during
    // this call.
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(accountText, "Offline Mode");
    EXPECT_TRUE(connected) << frames << " frames";
    EXPECT_TRUE(robotTab);
    EXPECT_FALSE(screenshot.empty());
    // The robot's side notices the closed connection on its own time, hence a wait instead of a
    // plain count.
    EXPECT_TRUE(robot.waitForHangUps(1, std::chrono::seconds(10)));
    EXPECT_TRUE(waitForLog(data, "exit code: 0."));
    // The data folder is fresh and nothing here resizes the window, so this run wrote the row; a
    // missing row would read as empty and fail.
    EXPECT_EQ(storedSetting(data, "window.width"), "1024");
    EXPECT_EQ(storedSetting(data, "window.height"), "768");
    EXPECT_EQ(storedSetting(data, "window.full_screen_mode"), "false");
    EXPECT_EQ(storedSetting(data, "login_status"), "false");
    EXPECT_TRUE(launches.empty());
    EXPECT_TRUE(prompts->boxes().empty());
    // The context outlives the run, so a service left in it would meet the next test's start-up.
    EXPECT_TRUE(context::getApplicationContext()->getAllServices().empty());
}

TEST_F(ProgramEntryTest, ExitCode888StartsTheProgramOnceMoreAndReturns0)
{
    hooks.windowShown = [](NrvnPilotDeckMainWindow&) {
        // exit() has no effect before the event loop runs, so the call is queued to be made from
        // within it.
        QTimer::singleShot(0, [] { QCoreApplication::exit(restartExitCode); });
    };
    // The caller gets 0 while the log holds 888: the restart code is used up by the launch.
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
    // Looks the service up at each call, because every run sets up its own services and a pointer
    // from an earlier run would be stale.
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
    // This first run just plants the login in the data folder; the next one reads it at start-up,
    // so going on without it would prove nothing.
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
            // The picture has to come before the click on the sign-out label, which ends this run.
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
    // run() returns 0 for a plain close too, so this line tells a sign-out from the fallback
    // timer. The first run logged code 0 in the same folder and cannot supply it.
    EXPECT_TRUE(waitForLog(data, "exit code: 888."));
    EXPECT_EQ(storedSetting(data, "login_status"), "false");
    // storedSetting() gives an empty text for an absent row as well, so a cleared value and a
    // removed one both pass.
    EXPECT_EQ(storedSetting(data, "login_userInfo"), "");
    EXPECT_EQ(storedSetting(data, "login_userToken"), "");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(launches.front().arguments.isEmpty());

    // The start that the launch asked for, on the same data folder.
    TopBar offline;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(accountName(window), Qt::LeftButton);
            // Overwrites the true left by the signed-in run; here the same click must leave the
            // panel closed.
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
    // launches gathers over all runs of the test: the one entry is the sign-out's, and the offline
    // start added none.
    EXPECT_EQ(launches.size(), 1u);
}

TEST_F(ProgramEntryTest, HelpAfterAnOptionStoresTheOptionShowsTheUsageAndEnds)
{
    bool built = false;
    hooks.windowShown = [&built](NrvnPilotDeckMainWindow&) { built = true; };
    // run() puts the program name in front, so the entry sees "pilotdeck", "--fullscreen", "-h":
    // the option is handled before the help ends the run.
    EXPECT_EQ(run({"--fullscreen", "-h"}), 0);
    EXPECT_FALSE(built);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes().front().title, "Help");
    EXPECT_TRUE(prompts->boxes().front().text.startsWith("Norvane Pilot Deck\n\nCommand Line Option Usage:"));
    EXPECT_EQ(storedSetting(data, "window.full_screen_mode"), "true");
    EXPECT_TRUE(context::getApplicationContext()->getAllServices().empty());
}

// The usage box comes after the language is read: under 中文 it reads Chinese.
TEST_F(ProgramEntryTest, the_help_box_reads_in_the_language_chosen_at_an_earlier_start)
{
    hooks.windowShown = [](NrvnPilotDeckMainWindow& window) {
        const auto config = boost::dynamic_pointer_cast<IConfigManager>(
            context::getApplicationContext()->findServiceByType(typeid(IConfigManager)));
        ASSERT_TRUE(config);
        config->setValue("language", QString("zh"));
        QTimer::singleShot(0, &window, &QWidget::close);
    };
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(storedSetting(data, "language"), "zh");
    hooks.windowShown = {};
    // The runner keeps its boxes across both runs, so the help box is found by the growth of the
    // list.
    const std::size_t before = prompts->boxes().size();
    EXPECT_EQ(run({"-h"}), 0);
    ASSERT_EQ(prompts->boxes().size(), before + 1);
    const MessageBoxPrompt& box = prompts->boxes().back();
    EXPECT_EQ(box.title, QString::fromUtf8("帮助"));
    EXPECT_TRUE(box.text.startsWith(QString::fromUtf8("Norvane Pilot Deck\n\n命令行选项用法：\n"))) << box.text;
}

// A service already holding the plug-in host's id makes the context refuse
// the host: the start-up fails with code 1 and leaves no window behind.
class IdTaker : public context::BaseService<IdTaker> {
protected:
    // Reports success, so that the failed start-up comes from the taken id and not from this
    // service.
    bool onStart() override { return true; }
    bool onStop() override { return true; }
};

TEST_F(ProgramEntryTest, AFailingCompositionEndsWithCode1AndLeavesNoWindowBehind)
{
    const auto context = context::getApplicationContext();
    const auto taker = boost::make_shared<IdTaker>();
    // The id has to be set before addService(), as the later clash is over this very text.
    taker->setServiceId("com.norvane.kairon.pilot_deck.plugin_manager");
    context->addService(taker);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(NrvnPilotDeckMainWindow::instance(), nullptr);
    EXPECT_TRUE(waitForLog(data, "start-up failed: duplicate service id"));
    // The test added the taker itself and clears it away here; left in the shared context, it
    // would make the start-up of later tests fail in the same way.
    context->stopAllServices();
    context->removeAllServices();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
