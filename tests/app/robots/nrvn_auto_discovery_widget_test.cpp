/*
 * Tests the list of discovered and remembered robots, from the DNS-SD announcement to the
 * connected row. The fake library supplies announcements and resolutions, scripted controllers
 * decide how connects end, and the fixture's journal records what the robot manager reports. A
 * usual test builds the list, discovers robots, scripts the next controller, presses a row and
 * waits. Reports in the journal can come before the widgets have caught up, so many tests wait for
 * the journal first and then for the row or window state.
 */
#include "robots/nrvn_auto_discovery_widget.h"

#include "app/robots/robot_manager_fixture.h"
#include "robots/nrvn_connect_dialog.h"
#include "robots/nrvn_device_entry_view.h"
#include "support/app/fake_dns_sd_client.h"
#include "support/app/scripted_prompt_runner.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts the key events that reach the list's parent.
class KeyCounter : public QWidget {
public:
    int keys = 0;

protected:
    // Counts presses only; a key release goes to another handler.
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// The list over a fake DNS-SD library, a robot manager with fake controllers
// and a real robot info table; the main window is a plain widget.
class NrvnAutoDiscoveryWidgetTest : public RobotManagerFixture {
protected:
    // The manager has to exist before makeList(), which hands the context to the list. Tests that
    // need the list without a manager take it away again later.
    NrvnAutoDiscoveryWidgetTest() { makeManager(quickOptions()); }

    // Not part of the constructor, so that a test can first fill the robot info table or shorten
    // the time the list waits for a disconnection.
    void makeList(std::chrono::milliseconds disconnectWait = std::chrono::seconds(5))
    {
        AutoDiscoveryOptions options;
        options.context = context;
        options.dnsSd = dnsSd;
        options.disconnectWait = disconnectWait;
        list = std::make_unique<NrvnAutoDiscoveryWidget>(&mainWindow, &parent, options);
        parent.show();
    }

    // A robot announced and resolved to ip (no address: a host without IPv4),
    // its check done: robots discovered one after another are listed in that order.
    void discover(const char* name, const char* ip, uint16_t port = 1445)
    {
        const std::string host = std::string(name) + ".local.";
        if (*ip != '\0')
            dnsSd->hosts[QString::fromStdString(host)] = {QHostAddress(ip)};
        // The announcement makes the list start resolving; without it there would be no open
        // resolution to answer on the next line.
        dnsSd->announce(name);
        ASSERT_TRUE(dnsSd->answerResolve(name, host.c_str(), port));
        // The list ends a resolution when it is done with the robot, so a name that is no longer
        // open means its check has finished.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto open = dnsSd->openResolutions();
                return std::find(open.begin(), open.end(), name) == open.end();
            },
            2000));
    }

    bool waitForRows(QTreeWidgetItem* category, int count)
    {
        // Waits for the exact count, so a surplus row fails as a missing one does.
        return QTest::qWaitFor([&] { return category->childCount() == count; }, 2000);
    }

    // One text per row, in list order. A connected robot that is no longer announced reads "Robot
    // A (gone) connected".
    static std::vector<std::string> names(QTreeWidgetItem* category)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < category->childCount(); ++i) {
            auto* entry = qobject_cast<NrvnDeviceEntryView*>(category->treeWidget()->itemWidget(category->child(i), 0));
            texts.push_back(entry->name().toStdString() + (entry->isDiscovered() ? "" : " (gone)") +
                            (entry->isConnected() ? " connected" : ""));
        }
        return texts;
    }

    NrvnDeviceEntryView* entry(QTreeWidgetItem* category, int row) const
    {
        return list->entryOf(category->child(row));
    }

    // Selects the row and presses its button.
    void press(QTreeWidgetItem* category, int row)
    {
        // The row is made current first, as a click by the user would do.
        list->setCurrentItem(category->child(row));
        entry(category, row)->onButtonClicked();
    }

    // Connects the first robot of the local list as "SN-1" and waits until its row shows it.
    void connectFirstLocalRobot()
    {
        // Scripted before the press, because the connect takes the next scripted outcome. A first
        // value of 0 lets the connect succeed; the failing tests pass 1 and a message.
        controllers->script({0, "", "SN-1"});
        press(list->localCategory(), 0);
        ASSERT_TRUE(waitFor("connectedEvent SN-1"));
        // The journal entry does not yet mean that the row has been updated, hence a second wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return entry(list->localCategory(), 0)->isConnected(); }, 2000));
    }

    static std::string state(NrvnDeviceEntryView* entry)
    {
        return entry->findChild<QLabel*>("DeviceState")->text().toStdString();
    }

    std::shared_ptr<FakeDnsSdClient> dnsSd = FakeDnsSdClient::create();
    KeyCounter parent;
    QWidget mainWindow;
    // Declared last and so destroyed first. It is a Qt child of parent, which would otherwise
    // delete it as well.
    std::unique_ptr<NrvnAutoDiscoveryWidget> list;
};

TEST_F(NrvnAutoDiscoveryWidgetTest, AnnouncedRobotsAreResolvedOnceAndListed)
{
    makeList();
    // Browsing starts with the construction of the list; no further call is needed.
    EXPECT_THAT(dnsSd->calls, ElementsAre("browse _kairon._tcp"));
    dnsSd->announce("Robot A");
    // The browser reports a record once; a second report while it is pending starts nothing.
    QMetaObject::invokeMethod(list.get(), "resolveRecords_",
                              Q_ARG(vemo::kairon::pilot_deck::BonjourRecord,
                                    BonjourRecord("Robot A", "_kairon._tcp.", "local.")));
    EXPECT_THAT(dnsSd->calls, ElementsAre("browse _kairon._tcp", "resolve Robot A"));

    // Early enough here: the addresses are needed only once the resolution has been answered.
    dnsSd->hosts["robot-a.local."] = {QHostAddress("10.0.0.7")};
    ASSERT_TRUE(dnsSd->answerResolve("Robot A", "robot-a.local.", 1445));
    ASSERT_TRUE(waitForRows(list->localCategory(), 1));
    EXPECT_THAT(names(list->localCategory()), ElementsAre("Robot A"));
    EXPECT_EQ(entry(list->localCategory(), 0)->findChild<QLabel*>("BriefInfo")->text(),
              "<p style = 'margin: 3px;'>Method: auto discovery</p><p></p>");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dnsSd->openResolutions().empty(); }, 2000));
}

TEST_F(NrvnAutoDiscoveryWidgetTest, AFailedResolutionListsNothingUntilAnnouncedAgain)
{
    makeList();
    dnsSd->announce("Robot A");
    ASSERT_TRUE(dnsSd->answerResolve("Robot A", "", 0, kDNSServiceErr_Unknown));
    // A fixed pause, since there is no event to wait for when nothing should happen.
    QTest::qWait(20);
    EXPECT_EQ(list->localCategory()->childCount(), 0);
    // The browser reports a known record as added only once. Withdrawing it first makes the next
    // announcement count as new.
    dnsSd->announce("Robot A", 0);
    discover("Robot A", "10.0.0.7");
    EXPECT_TRUE(waitForRows(list->localCategory(), 1));
}

TEST_F(NrvnAutoDiscoveryWidgetTest, AWithdrawnRecordRemovesItsRowUnlessItsRobotIsConnected)
{
    makeList();
    discover("Robot A", "10.0.0.7");
    discover("Robot B", "10.0.0.8");
    ASSERT_TRUE(waitForRows(list->localCategory(), 2));
    dnsSd->announce("Robot B", 0);
    // No wait is needed: the row is gone by the time the withdrawal returns.
    EXPECT_THAT(names(list->localCategory()), ElementsAre("Robot A"));

    // A fatal failure inside a helper only leaves the helper; this macro makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(connectFirstLocalRobot());
    dnsSd->announce("Robot A", 0);
    EXPECT_THAT(names(list->localCategory()), ElementsAre("Robot A (gone) connected"));

    // Back before the disconnection: seen again, still one row.
    discover("Robot A", "10.0.0.7");
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry(list->localCategory(), 0)->isDiscovered(); }, 2000));
    EXPECT_THAT(names(list->localCategory()), ElementsAre("Robot A connected"));

    // Gone again, then disconnected: the row goes.
    dnsSd->announce("Robot A", 0);
    // A connected row outlives its record only as long as the connection lasts, so the
    // disconnection now takes it away.
    list->disconnectCurrentRobot();
    ASSERT_TRUE(waitForRows(list->localCategory(), 0));
    EXPECT_EQ(list->currentEntry(), nullptr);
}

TEST_F(NrvnAutoDiscoveryWidgetTest, ARecordWithdrawnWhileResolvingIsStillListed)
{
    makeList();
    dnsSd->hosts["Robot A.local."] = {QHostAddress("10.0.0.7")};
    dnsSd->announce("Robot A");
    // There is no row to remove yet, and the withdrawal does not cancel the pending resolution, so
    // the answer below still adds the robot.
    dnsSd->announce("Robot A", 0);
    ASSERT_TRUE(dnsSd->answerResolve("Robot A", "Robot A.local.", 1445));
    EXPECT_TRUE(waitForRows(list->localCategory(), 1));
}

TEST_F(NrvnAutoDiscoveryWidgetTest, AnotherListedRobotComingBackLeavesTheGoneConnectedOneGone)
{
    makeList();
    discover("Robot A", "10.0.0.7");
    ASSERT_TRUE(waitForRows(list->localCategory(), 1));
    ASSERT_NO_FATAL_FAILURE(connectFirstLocalRobot());
    dnsSd->announce("Robot A", 0);

    // Robot B is withdrawn while resolving, listed all the same, then announced again.
    dnsSd->hosts["Robot B.local."] = {QHostAddress("10.0.0.8")};
    dnsSd->announce("Robot B");
    dnsSd->announce("Robot B", 0);
    ASSERT_TRUE(dnsSd->answerResolve("Robot B", "Robot B.local.", 1445));
    ASSERT_TRUE(waitForRows(list->localCategory(), 2));
    // Robot B already has a row, so its return must neither add a second one nor mark Robot A as
    // seen again.
    discover("Robot B", "10.0.0.8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dnsSd->openResolutions().empty(); }, 2000));
    EXPECT_THAT(names(list->localCategory()), ElementsAre("Robot A (gone) connected", "Robot B"));
}

TEST_F(NrvnAutoDiscoveryWidgetTest, AFoundRobotIsConnectedAtItsAnnouncedPort)
{
    struct Case {
        uint16_t announced;
        const char* attempt;
    };
    makeList();
    // A robot announced with port 0 is connected at 1445; any other port, such as 2000, is used as
    // announced.
    for (const Case& c : {Case{2000, "10.0.0.7:2000"}, Case{0, "10.0.0.7:1445"}}) {
        SCOPED_TRACE(c.attempt);
        discover("Robot A", "10.0.0.7", c.announced);
        ASSERT_TRUE(waitForRows(list->localCategory(), 1));
        controllers->script({0, "", "SN-1"});
        press(list->localCategory(), 0);
        // Checked straight after the press: the window is disabled before the controller has
        // answered.
        EXPECT_FALSE(mainWindow.isEnabled());
        EXPECT_EQ(state(entry(list->localCategory(), 0)), "Connecting");
        ASSERT_TRUE(waitFor("connectedEvent SN-1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow.isEnabled(); }, 2000));
        // The attempts of both rounds pile up in one list, so only the last one belongs to this
        // round.
        EXPECT_EQ(controllers->attempts().back(), c.attempt);
        EXPECT_EQ(state(entry(list->localCategory(), 0)), "Connected");
        EXPECT_FALSE(list->menuActions().at(0)->isEnabled());
        EXPECT_TRUE(list->menuActions().at(1)->isEnabled());

        list->disconnectCurrentRobot();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->currentEntry() == nullptr; }, 2000));
        // Withdrawn so that the next round's announcement is new to the browser.
        dnsSd->announce("Robot A", 0);
        ASSERT_TRUE(waitForRows(list->localCategory(), 0));
        // Otherwise the next round's wait would be met at once by this round's "connectedEvent
        // SN-1".
        journal.clear();
    }
}

TEST_F(NrvnAutoDiscoveryWidgetTest, AFailedConnectionSaysSoAndEnablesTheWindow)
{
    makeList();
    // The angle brackets show that the name reaches the message unchanged, neither escaped nor
    // taken for markup.
    discover("Robot <A>", "10.0.0.7");
    ASSERT_TRUE(waitForRows(list->localCategory(), 1));
    ScriptedPromptRunner::Scope prompts;
    controllers->script({1, "refused", "SN-1"});
    press(list->localCategory(), 0);
    // Waits for both the message and the enabled window, as either may come first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->journal().empty() && mainWindow.isEnabled(); }, 5000));
    EXPECT_THAT(prompts->journal(), ElementsAre("box Connection Failed: Could not connect to Robot <A> (10.0.0.7:1445)\n"
                                                "The connection could not be set up."));
    // The controller's own words stay in the details.
    EXPECT_TRUE(prompts->boxes().at(0).detailedText.startsWith("10.0.0.7:1445: ")) << prompts->boxes().at(0).detailedText;
    EXPECT_EQ(list->currentEntry(), nullptr);
    EXPECT_EQ(state(entry(list->localCategory(), 0)), "Disconnected");
    EXPECT_TRUE(list->menuActions().at(0)->isEnabled());
}

TEST_F(NrvnAutoDiscoveryWidgetTest, ConnectingASecondRobotDisconnectsTheFirstOnce)
{
    makeList();
    discover("Robot A", "10.0.0.7");
    discover("Robot B", "10.0.0.8");
    ASSERT_TRUE(waitForRows(list->localCategory(), 2));
    controllers->script({0, "", "SN-1"});
    press(list->localCategory(), 0);
    ASSERT_TRUE(waitFor("connectedEvent SN-1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow.isEnabled(); }, 2000));

    // The fourth value holds the answer back until answerHeld() is called, which keeps the connect
    // open for the checks below.
    controllers->script({0, "", "SN-2", true});
    press(list->localCategory(), 1);
    // The first robot's disconnection is awaited before the second connect attempt is looked for.
    ASSERT_TRUE(waitFor("stateDisconnected SN-1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controllers->attempts().size() == 2; }, 2000));
    // Held: the second robot has not answered, so the window stays disabled.
    QTest::qWait(20);
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_EQ(list->currentEntry(), entry(list->localCategory(), 1));
    // Controllers are numbered in the order they were created, so 1 is the one for Robot B.
    controllers->controller(1)->answerHeld();
    ASSERT_TRUE(waitFor("connectedEvent SN-2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow.isEnabled(); }, 2000));
    EXPECT_THAT(names(list->localCategory()), ElementsAre("Robot A", "Robot B connected"));
    EXPECT_THAT(controllers->attempts(), ElementsAre("10.0.0.7:1445", "10.0.0.8:1445"));
    // Counted over the whole journal: switching robots must not report the old one's disconnection
    // twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "stateDisconnected SN-1"), 1);
}

TEST_F(NrvnAutoDiscoveryWidgetTest, WithoutADisconnectionReportTheConnectGoesOnOrGivesUp)
{
    // The list waits at most this long for the old robot's disconnection report. The test runs
    // into that limit, so it is kept to 50 ms instead of the helper's five seconds.
    makeList(std::chrono::milliseconds(50));
    discover("Robot A", "10.0.0.7");
    discover("Robot B", "10.0.0.8");
    ASSERT_TRUE(waitForRows(list->localCategory(), 2));
    // A first attempt that never answers: cancelling it reports nothing.
    controllers->script({0, "", "SN-1", true});
    press(list->localCategory(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controllers->attempts().size() == 1; }, 2000));
    controllers->script({0, "", "SN-2"});
    // Robot A's connect is still open, and no disconnection report will follow. After the wait
    // runs out the list goes on to connect Robot B all the same.
    press(list->localCategory(), 1);
    ASSERT_TRUE(waitFor("connectedEvent SN-2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow.isEnabled(); }, 2000));
    EXPECT_THAT(controllers->attempts(), ElementsAre("10.0.0.7:1445", "10.0.0.8:1445"));
    EXPECT_THAT(names(list->localCategory()), ElementsAre("Robot A", "Robot B connected"));
}

TEST_F(NrvnAutoDiscoveryWidgetTest, TheListMenuAndTheManualConnectDialogAreAskedThroughThePromptRunner)
{
    makeList();
    ScriptedPromptRunner::Scope prompts;
    // The answer is set before the event is sent, because the menu asks for it while the event is
    // being handled.
    prompts->chooseMenuAction("Manual Connect Robot");
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), list->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(list.get(), &event);
    // The menu is recorded with its two actions, then the dialog by its title. Both go through the
    // scripted runner, so no real window blocks the test.
    EXPECT_THAT(prompts->journal(), ElementsAre("menu 2", "dialog Connect to KAIRON"));
}

TEST_F(NrvnAutoDiscoveryWidgetTest, WithoutARobotManagerAConnectLeavesTheWindowEnabled)
{
    makeList();
    discover("Robot A", "10.0.0.7");
    ASSERT_TRUE(waitForRows(list->localCategory(), 1));
    // Taken out of the context before it is destroyed, so the list finds no manager when it looks
    // for one.
    context->removeService(manager);
    manager.reset();
    press(list->localCategory(), 0);
    // Checked without waiting: the press must not leave the window disabled, as there is no
    // manager whose answer could enable it again.
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(state(entry(list->localCategory(), 0)), "Disconnected");
    EXPECT_EQ(list->currentEntry(), nullptr);
}

TEST_F(NrvnAutoDiscoveryWidgetTest, RememberedRobotsAreListedConnectedAndForgotten)
{
    // Filled before the list is built, which reads the remembered robots at construction. A robot
    // stored by address alone is shown under that address.
    robotInfo->addRobotAddress("10.0.0.7", 1445);
    robotInfo->updateRobot("Lobby", 2, "", "10.0.0.8", 1500);
    makeList();
    EXPECT_THAT(names(list->historyCategory()), ElementsAre("10.0.0.7", "Lobby"));
    // A remembered robot shows its address and port, while a discovered one shows only the method.
    EXPECT_EQ(entry(list->historyCategory(), 1)->findChild<QLabel*>("BriefInfo")->text(),
              "<p style = 'margin: 3px;'>Method: tcp/ip</p><p style = 'margin: 3px;'>Address: 10.0.0.8:1500</p><p></p>");

    controllers->script({0, "", "SN-1"});
    press(list->historyCategory(), 1);
    ASSERT_TRUE(waitFor("connectedEvent SN-1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow.isEnabled(); }, 2000));
    EXPECT_THAT(controllers->attempts(), ElementsAre("10.0.0.8:1500"));
    list->disconnectCurrentRobot();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->currentEntry() == nullptr; }, 2000));
    // A remembered row stays after the disconnection, unlike a discovered row whose record is
    // gone.
    EXPECT_THAT(names(list->historyCategory()), ElementsAre("10.0.0.7", "Lobby"));
    EXPECT_EQ(state(entry(list->historyCategory(), 1)), "Disconnected");

    // Forgetting removes the row and also the entry in the robot info table, which is read back
    // below.
    entry(list->historyCategory(), 0)->onForgetDevice();
    EXPECT_THAT(names(list->historyCategory()), ElementsAre("Lobby"));
    std::vector<NrvnRobotTcpConnectSession> left;
    robotInfo->listRobots(left);
    ASSERT_EQ(left.size(), 1u);
    // The host field of the session holds the robot's display name here, not its address.
    EXPECT_EQ(left[0].host, "Lobby");
}

TEST_F(NrvnAutoDiscoveryWidgetTest, AManualConnectionReusesItsHistoryRowOrAddsOne)
{
    robotInfo->addRobotAddress("10.0.0.7", 1445);
    makeList();
    controllers->script({0, "", "SN-1"});
    // Connected through the manager, not through a row: the list learns of it from the manager's
    // reports and has to find the matching row by itself.
    manager->connectToRobotByInputIP(1445, "10.0.0.7");
    ASSERT_TRUE(waitFor("connectedEvent SN-1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->currentEntry() != nullptr; }, 2000));
    EXPECT_THAT(names(list->historyCategory()), ElementsAre("10.0.0.7 connected"));
    list->disconnectCurrentRobot();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->currentEntry() == nullptr; }, 2000));

    controllers->script({0, "", "SN-2"});
    // No remembered row has this address, so one is added at the end and becomes the current item.
    manager->connectToRobotByInputIP(1600, "10.0.0.9");
    ASSERT_TRUE(waitFor("connectedEvent SN-2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->currentEntry() != nullptr; }, 2000));
    EXPECT_THAT(names(list->historyCategory()), ElementsAre("10.0.0.7", "10.0.0.9 connected"));
    EXPECT_EQ(list->currentItem(), list->historyCategory()->child(1));
}

TEST_F(NrvnAutoDiscoveryWidgetTest, AnAddressEditLandsOnTheRowThatSentIt)
{
    robotInfo->updateRobot("Lobby", 2, "", "10.0.0.8", 1500);
    robotInfo->updateRobot("Hall", 2, "", "10.0.0.9", 1445);
    makeList();
    // The other row is selected when the edit arrives.
    list->setCurrentItem(list->historyCategory()->child(1));
    entry(list->historyCategory(), 0)->onEditDevice("Lobby", ":/Robots/res/robots/robot_avatar_01.png",
                                                   "10.0.0.18:1501");
    controllers->script({0, "", "SN-1"});
    press(list->historyCategory(), 0);
    ASSERT_TRUE(waitFor("connectedEvent SN-1"));
    EXPECT_THAT(controllers->attempts(), ElementsAre("10.0.0.18:1501"));
}

TEST_F(NrvnAutoDiscoveryWidgetTest, ALostRobotStaysCurrentWhileReconnectedAndIsLetGoWhenItStaysLost)
{
    // One reconnect attempt per loss, so a single scripted failure is enough to lose the robot for
    // good.
    ASSERT_TRUE(setReconnectLimit("1"));
    makeList();
    discover("Robot A", "10.0.0.7");
    ASSERT_TRUE(waitForRows(list->localCategory(), 1));
    ASSERT_NO_FATAL_FAILURE(connectFirstLocalRobot());
    NrvnDeviceEntryView* robotA = entry(list->localCategory(), 0);
    ScriptedPromptRunner::Scope prompts;

    // Scripted before the connection is lost, as the reconnect takes the next outcome.
    controllers->script({0, "", "SN-1"});
    controllers->controller(0)->loseConnection();
    ASSERT_TRUE(waitFor("robotConnected SN-1 SN-1"));
    EXPECT_EQ(list->currentEntry(), robotA);
    EXPECT_EQ(state(robotA), "Connected");
    // A loss that is repaired must not bother the user.
    EXPECT_THAT(prompts->journal(), IsEmpty());

    controllers->script({1, "refused", "SN-1"});
    // The reconnect created a second controller, so the live connection is now number 1.
    controllers->controller(1)->loseConnection();
    ASSERT_TRUE(waitFor("stateDisconnected SN-1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->currentEntry() == nullptr; }, 2000));
    EXPECT_EQ(state(robotA), "Disconnected");
    EXPECT_TRUE(mainWindow.isEnabled());
    // The journal covers both losses, so exactly one box means that only the final one was
    // announced.
    EXPECT_THAT(prompts->journal(), ElementsAre("box Connection Lost: The connection to robot Robot A (SN-1) was lost "
                                                "and could not be restored."));
}

TEST_F(NrvnAutoDiscoveryWidgetTest, TheMenuOpensTheConnectDialogOverTheMainWindow)
{
    makeList();
    QString seen;
    QTimer closer;
    // Opening the dialog blocks this function, so it has to be inspected and closed from a timer.
    // The timer repeats, and its ticks before the dialog is up find nothing.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<NrvnConnectDialog*>(QApplication::activeModalWidget())) {
            seen = dialog->parentWidget() == &mainWindow ? "over the main window" : "elsewhere";
            dialog->reject();
        }
    });
    closer.start(10);
    QAction* manual = list->menuActions().at(0);
    ASSERT_TRUE(manual->isEnabled());
    // With no robot connected the second action is disabled, the reverse of the connected state.
    EXPECT_FALSE(list->menuActions().at(1)->isEnabled());
    // exec() returns once the timer has closed the dialog; should the dialog not be found, this ends it.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    deadline.start(3000);
    // Returns after the dialog has been closed. If none was found, the text stays empty and the
    // check below fails.
    manual->trigger();
    EXPECT_EQ(seen, "over the main window");
}

// The access checks of a burst run side by side on the pool; each robot is
// listed once.
TEST_F(NrvnAutoDiscoveryWidgetTest, EveryRobotOfABurstIsListedOnce)
{
    makeList();
    constexpr int robots = 24;
    for (int i = 0; i < robots; ++i) {
        const std::string name = "Robot " + std::to_string(i);
        dnsSd->hosts[QString::fromStdString(name + ".local.")] = {QHostAddress("10.0.1." + QString::number(i + 1))};
        // The first 23 announcements say that more are coming; the last one does not and so ends
        // the burst.
        const DNSServiceFlags more = i + 1 < robots ? kDNSServiceFlagsMoreComing : 0;
        dnsSd->announce(name.c_str(), kDNSServiceFlagsAdd | more);
    }
    // A loop of its own, so that all 24 resolutions are open together before the first is
    // answered.
    for (int i = 0; i < robots; ++i) {
        const std::string name = "Robot " + std::to_string(i);
        ASSERT_TRUE(dnsSd->answerResolve(name, (name + ".local.").c_str(), 1445));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->localCategory()->childCount() == robots; }, 5000));
    // The row count alone would accept one robot listed twice and another missing. 24 rows with 24
    // different names rule that out.
    std::set<std::string> names;
    for (int i = 0; i < list->localCategory()->childCount(); ++i)
        names.insert(list->entryOf(list->localCategory()->child(i))->name().toStdString());
    EXPECT_EQ(names.size(), static_cast<std::size_t>(robots));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dnsSd->openResolutions().empty(); }, 2000));
}

TEST_F(NrvnAutoDiscoveryWidgetTest, KeysGoToTheParent)
{
    makeList();
    // A tree would normally use the Down key to move its selection; here the press has to arrive
    // at the parent, exactly once.
    QTest::keyClick(list.get(), Qt::Key_Down);
    EXPECT_EQ(parent.keys, 1);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
