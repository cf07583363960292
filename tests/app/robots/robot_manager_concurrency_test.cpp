/*
 * Drives a real RobotManager with scripted fake controllers and checks what it tells the window,
 * its relay's signals and its events. A test queues one script per connect attempt, makes its
 * requests and runs the event loop until an awaited entry is in the journal. Window calls, signals
 * and events share that one ordered journal, so comparing it whole also shows that nothing extra
 * was said. Controllers are numbered from zero in the order of the attempts, across first connects
 * and reconnects alike, which is how a test picks the one to release, lose or count.
 */
#include "robots/robot_manager.h"

#include "app/robots/robot_manager_fixture.h"
#include "host_api/controller/robot_answering_agent.h"
#include "host_api/robots/robot.h"
#include "support/gate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Strings = std::vector<std::string>;

// The quick options cut the pause before a reconnect to 10 ms and the wait for something that does
// not stop to 300 ms, so retries and stop time-outs fit in a test.
class RobotManagerTest : public RobotManagerFixture {
protected:
    RobotManagerTest() { makeManager(quickOptions()); }

    // A new manager with fresh controller scripts, for the next case of a table.
    void renewManager()
    {
        // The fixture's destructor removes only the manager it holds at the end, so the old one
        // has to leave the context before the pointer is replaced.
        context->removeService(manager);
        // quickOptions() takes its factory from this member, so the new one must be in place
        // before makeManager(). Controller numbers and attempts() then start from zero again.
        // Settings are not renewed: the config service and its data.db stay.
        controllers = FakeControllerFactory::create();
        journal.clear();
        makeManager(quickOptions());
    }
};

TEST_F(RobotManagerTest, a_typed_address_is_connected_registered_selected_and_announced)
{
    // One script answers one attempt: a result code with zero for success, the message, and the id
    // of the robot reached. A fourth value of true holds the answer back until answerHeld().
    controllers->script({0, "", "SN-1"});
    manager->connectToRobotByInputIP(1445, "10.0.0.7");
    ASSERT_TRUE(waitFor("connectedEvent SN-1"));

    // The window hears of the robot before the signals go out, and connectedEvent comes last, so
    // waiting for it means the whole sequence is there. The blank at the end of the robotConnected
    // entry is the empty old id of a first connect.
    EXPECT_THAT(journal, ElementsAre("onRobotConnected SN-1", "addWatchRobot SN-1",
                                     "connectResult SN-1|typed||10.0.0.7/10.0.0.7:1445", "robotConnected SN-1 ",
                                     "connectedEvent SN-1"));
    EXPECT_THAT(controllers->attempts(), ElementsAre("10.0.0.7:1445"));
    const auto robot = boost::dynamic_pointer_cast<Robot>(manager->getSelectedRobot());
    ASSERT_TRUE(robot);
    EXPECT_EQ(robot, manager->getRobot("SN-1"));
    EXPECT_EQ(robot->getName(), "SN-1");
    EXPECT_EQ(robot->getIp(), "10.0.0.7");
    EXPECT_EQ(robot->getController(), controllers->controller(0));
    EXPECT_EQ(robot->getRobotData(), mainWindow.robotData());
    EXPECT_EQ(robot->getDataModelHolder(), mainWindow.dataModelHolder());
    EXPECT_EQ(controllers->controller(0)->pollIntervalsCount(), 1);
}

// The scripts are used up one per attempt, in order, and attempts lists the addresses they should
// meet. The result is the complete journal entry.
struct FailureCase {
    const char* name;
    bool byDiscovery;
    std::vector<ConnectScript> scripts;
    Strings attempts;
    std::string result;
};

TEST_F(RobotManagerTest, a_failed_connect_reports_why_after_trying_ip_then_host)
{
    const FailureCase cases[] = {
        {"a typed address is tried once", false, {{1, "refused"}}, {"10.0.0.7:1445"},
         "connectResult |typed|refused|10.0.0.7/10.0.0.7:1445"},
        {"a controller without a message", false, {{2, ""}}, {"10.0.0.7:1445"},
         "connectResult |typed|unknown error|10.0.0.7/10.0.0.7:1445"},
        {"a found robot: the host name after the address", true, {{1, "refused"}, {1, "no route"}},
         {"10.0.0.7:1445", "robot-7.local:1445"}, "connectResult |found|no route|robot-7.local/10.0.0.7:1445"},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.name);
        renewManager();
        for (const ConnectScript& script : failure.scripts)
            controllers->script(script);
        if (failure.byDiscovery)
            manager->connectToRobotByDiscovery("robot-7.local", 1445, "10.0.0.7");
        else
            manager->connectToRobotByInputIP(1445, "10.0.0.7");
        ASSERT_TRUE(waitFor(failure.result)) << testing::PrintToString(journal);
        EXPECT_EQ(controllers->attempts(), failure.attempts);
        // The result must be the only entry, so the first of two refusals is not reported by
        // itself and the window hears nothing of a robot.
        EXPECT_THAT(journal, ElementsAre(failure.result));
        EXPECT_FALSE(manager->getSelectedRobot());
    }
}

// The result names both host and IP whichever of them answered; only attempts() shows that the
// address was tried first.
TEST_F(RobotManagerTest, a_found_robot_whose_host_name_answers_is_connected_on_the_second_try)
{
    controllers->script({1, "refused"});
    controllers->script({0, "", "SN-1"});
    manager->connectToRobotByDiscovery("robot-7.local", 1445, "10.0.0.7");
    ASSERT_TRUE(waitFor("connectResult SN-1|found||robot-7.local/10.0.0.7:1445"));
    EXPECT_THAT(controllers->attempts(), ElementsAre("10.0.0.7:1445", "robot-7.local:1445"));
}

// The busy answer carries the address of the refused request, not of the running one. That request
// is dropped rather than queued: after the first run ends, attempts() still holds a single
// address.
TEST_F(RobotManagerTest, a_connect_request_while_another_runs_is_answered_busy)
{
    controllers->script({0, "", "SN-1", true});
    manager->connectToRobotByInputIP(1445, "10.0.0.7");
    // The held answer keeps the first run open, and waiting for its attempt makes sure the second
    // request meets a run in progress.
    ASSERT_TRUE(waitForAttempts(1));
    manager->connectToRobotByDiscovery("robot-8.local", 1445, "10.0.0.8");
    ASSERT_TRUE(waitFor("connectResult |found|busy|robot-8.local/10.0.0.8:1445"));

    controllers->controller(0)->answerHeld();
    ASSERT_TRUE(waitFor("connectedEvent SN-1"));
    EXPECT_THAT(controllers->attempts(), ElementsAre("10.0.0.7:1445"));

    // After the result a new request starts a new run.
    controllers->script({1, "refused"});
    manager->connectToRobotByInputIP(1445, "10.0.0.9");
    ASSERT_TRUE(waitFor("connectResult |typed|refused|10.0.0.9/10.0.0.9:1445"));
}

// Both requests are made without running the event loop in between, so the manager itself has to
// finish with SN-1 before it begins SN-2. The journal shows this: every entry of the old robot
// stands before the first of the new one.
TEST_F(RobotManagerTest, disconnect_then_connect_are_carried_out_in_request_order)
{
    connectFirstRobot();
    controllers->script({0, "", "SN-2"});
    manager->disconnectCurrentRobot();
    manager->connectToRobotByInputIP(1445, "10.0.0.8");
    ASSERT_TRUE(waitFor("connectedEvent SN-2"));

    EXPECT_THAT(journal, ElementsAre("removeWatchRobot SN-1", "robotDisconnected SN-1", "disconnectedEvent SN-1",
                                     "stateDisconnected SN-1", "onRobotDisconnected", "onRobotConnected SN-2",
                                     "addWatchRobot SN-2", "connectResult SN-2|typed||10.0.0.8/10.0.0.8:1445",
                                     "robotConnected SN-2 ", "connectedEvent SN-2"));
    EXPECT_FALSE(manager->getRobot("SN-1"));
    EXPECT_EQ(manager->getSelectedRobot()->getId(), "SN-2");
    EXPECT_EQ(controllers->controller(0)->disconnectCount(), 1);
}

// The cancelled run must not report a failure, and the new request must not be answered busy
// although it follows the cancel at once.
TEST_F(RobotManagerTest, a_disconnect_during_a_connect_cancels_it_and_announces_nothing)
{
    controllers->script({0, "", "SN-1", true});
    manager->connectToRobotByInputIP(1445, "10.0.0.7");
    ASSERT_TRUE(waitForAttempts(1));
    // As the connect dialog asks: the cancelled run's end arrives while the new run waits.
    controllers->script({0, "", "SN-2", true});
    manager->disconnectCurrentRobot();
    manager->connectToRobotByInputIP(1445, "10.0.0.8");
    ASSERT_TRUE(waitForAttempts(2));
    // Silence has no entry to wait for, so the loop runs a little longer to let a stray result of
    // the cancelled run arrive. The second answer is held, so the new run adds no entries of its
    // own meanwhile.
    QTest::qWait(100);

    EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
    EXPECT_FALSE(manager->getSelectedRobot());
    EXPECT_EQ(controllers->controller(0)->disconnectCount(), 1);
    controllers->controller(1)->answerHeld();
    ASSERT_TRUE(waitFor("connectedEvent SN-2"));
    EXPECT_EQ(manager->getSelectedRobot()->getController(), controllers->controller(1));
}

// A reconnect differs from a first connect in what is said: there is no connectResult,
// showConnectedStatus stands where onRobotConnected would, and robotConnected carries the old id
// as its second value. Status 0 marks the loss and status 1 the first attempt.
TEST_F(RobotManagerTest, a_lost_robot_that_comes_back_is_registered_again)
{
    connectFirstRobot();
    controllers->script({0, "", "SN-1"});
    controllers->controller(0)->loseConnection();
    ASSERT_TRUE(waitFor("connectedEvent SN-1"));

    EXPECT_THAT(journal, ElementsAre("removeWatchRobot SN-1", "robotDisconnected SN-1", "disconnectedEvent SN-1",
                                     "showReconnectingStatus 0", "showReconnectingStatus 1", "showConnectedStatus",
                                     "addWatchRobot SN-1", "robotConnected SN-1 SN-1", "connectedEvent SN-1"));
    EXPECT_THAT(controllers->attempts(), ElementsAre("10.0.0.7:1445", "10.0.0.7:1445"));
    EXPECT_EQ(manager->getSelectedRobot()->getController(), controllers->controller(1));
}

// Said by the controller's own answering agent on its threads; shown and
// announced on the GUI thread.
TEST_F(RobotManagerTest, a_robot_that_stops_answering_and_answers_again_is_shown_so_and_announced)
{
    connectFirstRobot();
    // No receiver object is given, so the lambda runs in the thread that emits. The journal has no
    // lock and relies on the relay emitting on the GUI thread.
    QObject::connect(manager->getSignalAgent(), &NrvnRobotManagerSignalAgent::signalRobotAnswering,
                     [this](QString id, bool answering) {
                         journal.push_back("robotAnswering " + id.toStdString() + (answering ? " true" : " false"));
                     });
    RobotAnsweringAgent* answering = controllers->controller(0)->getAnsweringAgent();
    // The join blocks the GUI thread until both signals are out. They can be handled only
    // afterwards, in the order sent, and a hand-over that waited for the GUI thread would hang
    // here.
    std::thread([answering] {
        emit answering->signalRobotAnsweringChanged(false);
        emit answering->signalRobotAnsweringChanged(true);
    }).join();
    ASSERT_TRUE(waitFor("robotAnswering SN-1 true"));
    EXPECT_THAT(journal, ElementsAre("showAnsweringStatus false", "robotAnswering SN-1 false",
                                     "showAnsweringStatus true", "robotAnswering SN-1 true"));
}

// The retry is shown when the program drops the link of a robot that stopped
// answering, before the controller's stop is reported, and once.
TEST_F(RobotManagerTest, a_dropped_silent_link_is_shown_retried_at_the_drop_and_once)
{
    connectFirstRobot();
    QObject::connect(manager->getSignalAgent(), &NrvnRobotManagerSignalAgent::signalRobotReconnecting,
                     [this](QString id, int attempt) {
                         journal.push_back("robotReconnecting " + id.toStdString() + " " + std::to_string(attempt));
                     });
    // Queued before the drop, so that the retry finds its answer whenever it starts.
    controllers->script({0, "", "SN-1"});
    RobotAnsweringAgent* answering = controllers->controller(0)->getAnsweringAgent();
    std::thread([answering] {
        // The state is set before the signal goes out, so a handler that reads it finds the link
        // already dropped.
        answering->setAnswering(RobotAnsweringAgent::Answering::linkDropped);
        emit answering->signalRobotLinkDropped();
    }).join();
    // The controller's own report of the loss comes after the drop and must not show status 0 a
    // second time.
    controllers->controller(0)->loseConnection();
    ASSERT_TRUE(waitFor("connectedEvent SN-1"));

    // Status 0 stands before removeWatchRobot here, while after a plain loss it follows
    // disconnectedEvent. The rest of the sequence is the same.
    EXPECT_THAT(journal, ElementsAre("showReconnectingStatus 0", "robotReconnecting SN-1 0", "removeWatchRobot SN-1",
                                     "robotDisconnected SN-1", "disconnectedEvent SN-1", "showReconnectingStatus 1",
                                     "robotReconnecting SN-1 1", "showConnectedStatus", "addWatchRobot SN-1",
                                     "robotConnected SN-1 SN-1", "connectedEvent SN-1"));
}

// The only test with the real pause; the others shorten it to 10 ms.
TEST_F(RobotManagerTest, a_reconnect_attempt_starts_five_seconds_after_the_loss)
{
    RobotManagerOptions options = quickOptions();
    // Taken from default options instead of a literal, so the check below holds the default itself
    // to five seconds.
    options.reconnectPause = RobotManagerOptions().reconnectPause;
    context->removeService(manager);
    makeManager(options);
    ASSERT_TRUE(setReconnectLimit("1"));
    connectFirstRobot();
    controllers->script({0, "", "SN-1"});
    const auto lost = std::chrono::steady_clock::now();
    controllers->controller(0)->loseConnection();
    // The usual five-second wait would run out just as the attempt is due, so this one gets ten.
    ASSERT_TRUE(waitFor("connectedEvent SN-1", std::chrono::seconds(10)));
    EXPECT_GE(std::chrono::steady_clock::now() - lost, std::chrono::seconds(5));
}

struct ReconnectCase {
    const char* name;
    std::vector<std::string> reachedIds;  // one per attempt; "" refuses
    std::string outcome;
};

// Reaching the wrong robot uses up an attempt like a refusal. With a limit of two, SN-2 twice ends
// the reconnect, while SN-2 and then SN-1 succeeds on the last try.
TEST_F(RobotManagerTest, a_reconnect_accepts_only_the_robot_it_lost)
{
    const ReconnectCase cases[] = {
        {"another robot every time", {"SN-2", "SN-2"}, "stateDisconnected SN-1"},
        {"another robot, then the lost one", {"SN-2", "SN-1"}, "connectedEvent SN-1"},
    };
    ASSERT_TRUE(setReconnectLimit("2"));
    for (const ReconnectCase& reconnect : cases) {
        SCOPED_TRACE(reconnect.name);
        connectFirstRobot();
        // The manager and factory are kept between the cases, so controller numbers go on. The
        // first case has 1 here and its reconnects get controllers 1 and 2; the second has 4 and
        // gets 4 and 5.
        const std::size_t before = controllers->attempts().size();
        for (const std::string& id : reconnect.reachedIds)
            controllers->script({0, "", id});
        // Reached through the selected robot, as its controller's number differs by case: 0 in the
        // first, 3 in the second.
        std::dynamic_pointer_cast<FakeController>(manager->getSelectedRobot()->getController())->loseConnection();
        ASSERT_TRUE(waitFor(reconnect.outcome)) << testing::PrintToString(journal);
        EXPECT_EQ(controllers->attempts().size(), before + reconnect.reachedIds.size());
        EXPECT_FALSE(manager->getRobot("SN-2"));
        // The other robot's controller was let go again.
        EXPECT_EQ(controllers->controller(before)->disconnectCount(), 1);
        EXPECT_THAT(log.textsFrom("NrvnConnectThread.run"),
                    Contains(HasSubstr("reconnect reached robot (SN-2) instead of robot (SN-1)")));
        // After the second case SN-1 is connected again and has to go, or another first connect
        // would fail as a duplicate id.
        manager->disconnectCurrentRobot();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !manager->getSelectedRobot(); }, 5000));
    }
}

struct LimitCase {
    const char* name;
    const char* setting;  // null: not set
    Strings statuses;
};

// A limit of N shows statuses 0 to N and makes N attempts. Zero still makes one attempt, shown by
// status 0 alone.
TEST_F(RobotManagerTest, the_reconnect_limit_comes_from_the_settings)
{
    // The case without a setting must come first: renewManager() keeps the stored settings, so a
    // limit written by another case would still apply.
    const LimitCase cases[] = {
        {"not set: five attempts", nullptr,
         {"showReconnectingStatus 0", "showReconnectingStatus 1", "showReconnectingStatus 2",
          "showReconnectingStatus 3", "showReconnectingStatus 4", "showReconnectingStatus 5"}},
        {"three", "3",
         {"showReconnectingStatus 0", "showReconnectingStatus 1", "showReconnectingStatus 2",
          "showReconnectingStatus 3"}},
        {"zero: one immediate attempt", "0", {"showReconnectingStatus 0"}},
        {"not a number: as zero", "often", {"showReconnectingStatus 0"}},
    };
    for (const LimitCase& limit : cases) {
        SCOPED_TRACE(limit.name);
        renewManager();
        if (limit.setting) {
            ASSERT_TRUE(setReconnectLimit(limit.setting));
        }
        connectFirstRobot();
        const std::size_t before = controllers->attempts().size();
        // Five refusals cover the largest limit. Smaller limits leave some unused, and these go
        // with the factory when the next case renews it.
        for (int i = 0; i < 5; ++i)
            controllers->script({1, "refused " + std::to_string(i + 1)});
        // The robot's own controller is the last one made before the reconnects, so its number is
        // one less than the attempts so far.
        controllers->controller(before - 1)->loseConnection();
        ASSERT_TRUE(waitFor("stateDisconnected SN-1")) << testing::PrintToString(journal);
        Strings statuses;
        for (const std::string& entry : journal)
            if (entry.rfind("showReconnectingStatus", 0) == 0)
                statuses.push_back(entry);
        EXPECT_EQ(statuses, limit.statuses);
        // The status shown at the loss is not an attempt, so "3" gives four statuses and three
        // attempts. For "0" the single status would give none, and the maximum raises that to the
        // one attempt made.
        EXPECT_EQ(controllers->attempts().size(), before + std::max<std::size_t>(1, limit.statuses.size() - 1));
        // The wait above ended on stateDisconnected, so the window has to be told before the wait
        // next looks at the journal.
        EXPECT_EQ(journal.back(), "onRobotDisconnected");
        EXPECT_FALSE(manager->getSelectedRobot());
    }
}

// By the time of the disconnect SN-1 is no longer registered, yet its id must still reach
// stateDisconnected. The removal and robotDisconnected were said at the loss and are not repeated.
TEST_F(RobotManagerTest, a_disconnect_during_a_reconnect_reports_the_robot_that_was_being_reconnected)
{
    connectFirstRobot();
    controllers->script({0, "", "SN-1", true});
    controllers->controller(0)->loseConnection();
    // The second attempt is the reconnect, as the first connect counts too. Its held answer keeps
    // the reconnect running while the disconnect is asked for.
    ASSERT_TRUE(waitForAttempts(2));
    manager->disconnectCurrentRobot();
    ASSERT_TRUE(waitFor("onRobotDisconnected"));

    EXPECT_THAT(journal, ElementsAre("removeWatchRobot SN-1", "robotDisconnected SN-1", "disconnectedEvent SN-1",
                                     "showReconnectingStatus 0", "showReconnectingStatus 1", "stateDisconnected SN-1",
                                     "onRobotDisconnected"));
    EXPECT_FALSE(manager->getSelectedRobot());
}

// A matching id is not enough for a report to count: it must also come from the controller of the
// robot now selected.
TEST_F(RobotManagerTest, a_disconnection_report_of_a_robot_that_is_not_selected_changes_nothing)
{
    connectFirstRobot();
    // Kept so that its late report can be sent after another controller has taken over SN-1.
    const auto first = controllers->controller(0);
    manager->disconnectCurrentRobot();
    ASSERT_TRUE(waitFor("onRobotDisconnected"));
    controllers->script({0, "", "SN-1"});
    manager->connectToRobotByInputIP(1445, "10.0.0.7");
    ASSERT_TRUE(waitFor("connectedEvent SN-1"));
    journal.clear();

    // The first controller's report of its end arrives for a robot of the same id connected since.
    emit first->getSignalAgent()->signalRobotControllerDisconnected("SN-1");
    // An id that belongs to no registered robot has to be ignored too.
    emit first->getSignalAgent()->signalRobotControllerDisconnected("SN-9");
    QTest::qWait(100);
    EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
    EXPECT_EQ(manager->getSelectedRobot()->getController(), controllers->controller(1));
}

// The controller itself connects; it is the registry that refuses the id, and its error text
// becomes the connect result. The new controller is then disconnected, while the one in use stays.
TEST_F(RobotManagerTest, a_second_connect_to_a_registered_robot_fails_and_keeps_the_first)
{
    connectFirstRobot();
    controllers->script({0, "", "SN-1"});
    manager->connectToRobotByInputIP(1445, "10.0.0.7");
    ASSERT_TRUE(waitFor("connectResult |typed|addRobot(), duplicated robot id (SN-1).|10.0.0.7/10.0.0.7:1445"));
    EXPECT_EQ(manager->getSelectedRobot()->getController(), controllers->controller(0));
    EXPECT_EQ(controllers->controller(1)->disconnectCount(), 1);
}

// The window is missing only after the controller has connected, so the manager has to undo the
// connect: nothing stays registered and the controller is disconnected once.
TEST_F(RobotManagerTest, without_a_main_window_a_connected_robot_is_released_and_reported)
{
    manager->setMainWindow(nullptr);
    controllers->script({0, "", "SN-1"});
    manager->connectToRobotByInputIP(1445, "10.0.0.7");
    ASSERT_TRUE(waitFor("connectResult |typed|no main window|10.0.0.7/10.0.0.7:1445"));
    EXPECT_TRUE(manager->getRobots().empty());
    EXPECT_EQ(controllers->controller(0)->disconnectCount(), 1);
}

// The handler's exception has to end inside the manager, where its text goes to the log, and the
// robot stays selected.
TEST_F(RobotManagerTest, a_failing_event_handler_does_not_stop_the_announcements)
{
    manager->robotConnectedEvent().connect(
        [](const boost::shared_ptr<IRobot>&) { throw std::runtime_error("handler failed"); });
    connectFirstRobot();
    EXPECT_THAT(managerLog(), Contains(HasSubstr("a robot event handler failed: handler failed")));
    EXPECT_TRUE(manager->getSelectedRobot());
}

// Covers both stop waits: first for the controller of a connected robot, then for a connect run
// whose controller blocks. Each must give up after 300 ms and let later requests go on.
TEST_F(RobotManagerTest, waits_for_a_controller_or_a_connect_run_that_does_not_stop_end_after_the_stop_wait)
{
    connectFirstRobot();
    // The hook holds its own share of the gate, so a thread still blocked in a disconnect does not
    // depend on this function's local variable.
    const auto release = std::make_shared<pilotdeck::test::Gate>();
    controllers->setDisconnectHook([release] { release->wait(); });
    const auto started = std::chrono::steady_clock::now();
    manager->disconnectCurrentRobot();
    ASSERT_TRUE(waitFor("onRobotDisconnected"));
    // Far above the 300 ms wait, to leave room for a slow machine, but still a bound that an
    // endless wait would break.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_THAT(managerLog(), Contains(HasSubstr("a controller did not stop within 300 ms")));

    // The cancelled run's controller does not stop either: the run is left behind.
    controllers->script({0, "", "SN-1", true});
    manager->connectToRobotByInputIP(1445, "10.0.0.7");
    ASSERT_TRUE(waitForAttempts(2));
    controllers->script({0, "", "SN-2"});
    manager->disconnectCurrentRobot();
    manager->connectToRobotByInputIP(1445, "10.0.0.8");
    ASSERT_TRUE(waitFor("connectedEvent SN-2"));
    EXPECT_THAT(managerLog(), Contains(HasSubstr("the connect thread did not stop within 300 ms")));
    EXPECT_FALSE(manager->getRobot("SN-1"));

    // Frees the disconnects blocked so far. The hook is then taken out, so that the fixture's own
    // teardown does not run into it.
    release->open();
    controllers->setDisconnectHook({});
    // The left run ends and its thread object goes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controllers->controller(1)->disconnectCount() == 1; }, 5000));
    // Lets the event loop handle what the ending run still sends while the manager exists.
    QTest::qWait(100);
}

// A null pointer, an empty id or a duplicate throws and is logged with the same text. An unknown
// id given as a string is only logged.
TEST_F(RobotManagerTest, registry_misuse_is_logged_and_thrown_and_changes_nothing)
{
    connectFirstRobot();
    // Same id as the registered robot but another name, so the name check at the end tells which
    // of the two was kept.
    const auto second = boost::make_shared<Robot>("SN-1", "copy", NrvnRobotTcpConnectSession{"h", "i", 1});
    // The empty pointers for removeRobot and selectSingleRobot are typed because both also take an
    // id, to which a bare nullptr might convert.
    const struct {
        const char* text;
        std::function<void()> call;
    } misuse[] = {
        {"addRobot(), null pointer.", [&] { manager->addRobot(nullptr); }},
        {"addRobot(), robot id is empty.",
         [&] { manager->addRobot(boost::make_shared<Robot>("", "", NrvnRobotTcpConnectSession{})); }},
        {"addRobot(), duplicated robot id (SN-1).", [&] { manager->addRobot(second); }},
        {"removeRobot(), null pointer.", [&] { manager->removeRobot(boost::shared_ptr<IRobot>()); }},
        {"selectSingleRobot(), null pointer.", [&] { manager->selectSingleRobot(boost::shared_ptr<IRobot>()); }},
    };
    for (const auto& wrong : misuse) {
        SCOPED_TRACE(wrong.text);
        try {
            wrong.call();
            ADD_FAILURE() << "not thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), wrong.text);
        }
    }
    // Outside the try block on purpose: an exception from either call would fail the test.
    manager->removeRobot("SN-9");
    manager->selectSingleRobot("SN-9");
    // A superset is enough, as the manager's log may also hold lines from the first connect.
    EXPECT_THAT(managerLog(),
                ::testing::IsSupersetOf({"addRobot(), null pointer.", "addRobot(), robot id is empty.",
                                         "addRobot(), duplicated robot id (SN-1).", "removeRobot(), null pointer.",
                                         "selectSingleRobot(), null pointer.",
                                         "removeRobot(), removed count is 0, robot id (SN-9).",
                                         "selectSingleRobot(), robot id (SN-9) not found."}));
    EXPECT_EQ(manager->getRobots().size(), 1u);
    EXPECT_EQ(manager->getSelectedRobot()->getName(), "SN-1");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
