// The robot list while the robot manager reconnects a lost robot: a real
// controller over a socket to the fake robot, which then stops (connects are
// refused), falls silent (connects hang) or drops every connection, and the
// user disconnects, the robot comes back, or the manager gives up.
#include "robots/nrvn_auto_discovery_widget.h"

#include "app/robots/robot_manager_fixture.h"
#include "robots/nrvn_device_entry_view.h"
#include "host_api/commands/unfinished_actions.h"
#include "support/app/fake_dns_sd_client.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/connect_replies.h"
#include "support/fake_robot.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// How the robot is away while the manager retries.
enum class Away { stopped, silent };

struct AwayCase {
    const char* name;
    Away away;
    // Long: the click lands in the wait before an attempt; short: during one.
    std::chrono::milliseconds pause;
};

class NrvnAutoDiscoveryWidgetReconnectTest : public RobotManagerFixture {
protected:
    NrvnAutoDiscoveryWidgetReconnectTest() { pilotdeck::test::answerConnectRequests(*robot, "3.1.0-rtm", "SN-0042"); }

    void makeList(std::chrono::milliseconds pause)
    {
        RobotManagerOptions options = quickOptions();
        options.createController = {};
        options.reconnectPause = pause;
        makeManager(std::move(options));
        robotInfo->addRobotAddress("127.0.0.1", robot->port());
        AutoDiscoveryOptions listOptions;
        listOptions.context = context;
        listOptions.dnsSd = FakeDnsSdClient::create();
        list = std::make_unique<NrvnAutoDiscoveryWidget>(&window, &window, listOptions);
    }

    NrvnDeviceEntryView* card() const { return list->entryOf(list->historyCategory()->child(0)); }

    std::string cardState() const { return card()->findChild<QLabel*>("DeviceState")->text().toStdString(); }

    // Selects the remembered robot's row and presses its card's button.
    void pressCard()
    {
        list->setCurrentItem(list->historyCategory()->child(0));
        card()->onButtonClicked();
    }

    // Connected through the card, then the robot goes away and the manager retries.
    void loseTheConnectedRobot(Away away)
    {
        pressCard();
        ASSERT_TRUE(waitFor("connectedEvent SN-0042", std::chrono::seconds(10)));
        ASSERT_EQ(cardState(), "Connected");
        if (away == Away::stopped) {
            robot.reset();
        } else {
            robot->on("getkdkversion", pilotdeck::test::FakeRobot::never());
            robot->closeAll();
        }
        ASSERT_TRUE(waitFor("showReconnectingStatus 1", std::chrono::seconds(10)));
        if (away == Away::silent)
            ASSERT_TRUE(robot->waitForConnections(2));
    }

    std::unique_ptr<pilotdeck::test::FakeRobot> robot = std::make_unique<pilotdeck::test::FakeRobot>();
    QWidget window;
    std::unique_ptr<NrvnAutoDiscoveryWidget> list;
};

TEST_F(NrvnAutoDiscoveryWidgetReconnectTest, DisconnectingWhileReconnectingEndsTheReconnectWithoutAConnectFailure)
{
    const AwayCase cases[] = {
        {"robot stopped, click while waiting to retry", Away::stopped, std::chrono::minutes(1)},
        {"robot silent, click during an attempt", Away::silent, std::chrono::milliseconds(10)},
    };
    for (const AwayCase& away : cases) {
        SCOPED_TRACE(away.name);
        ASSERT_TRUE(setReconnectLimit("1000"));
        makeList(away.pause);
        const int port = robot->port();
        ScriptedPromptRunner::Scope prompts;
        ASSERT_NO_FATAL_FAILURE(loseTheConnectedRobot(away.away));
        // The list keeps the robot while the manager retries, and says so.
        EXPECT_EQ(cardState(), "Reconnecting");
        EXPECT_EQ(list->currentEntry(), card());

        journal.clear();
        pressCard();
        ASSERT_TRUE(waitFor("stateDisconnected SN-0042")) << testing::PrintToString(journal);
        // The cancelled run's end was queued before the disconnect returned.
        QCoreApplication::processEvents();
        EXPECT_THAT(prompts->journal(), IsEmpty());
        EXPECT_EQ(cardState(), "Disconnected");
        EXPECT_EQ(list->currentEntry(), nullptr);
        EXPECT_TRUE(window.isEnabled());
        EXPECT_THAT(journal, ElementsAre("stateDisconnected SN-0042", "onRobotDisconnected"));

        list.reset();
        robotInfo->removeRobot("127.0.0.1", port);
        context->removeService(manager);
        manager.reset();
        robot = std::make_unique<pilotdeck::test::FakeRobot>();
        pilotdeck::test::answerConnectRequests(*robot, "3.1.0-rtm", "SN-0042");
        journal.clear();
    }
}

TEST_F(NrvnAutoDiscoveryWidgetReconnectTest, ARobotBackWhileRetriedIsConnectedAgainWithoutAWord)
{
    ASSERT_TRUE(setReconnectLimit("1000"));
    makeList(std::chrono::milliseconds(10));
    ScriptedPromptRunner::Scope prompts;
    pressCard();
    ASSERT_TRUE(waitFor("connectedEvent SN-0042", std::chrono::seconds(10)));
    robot->setHangUpOnAccept(true);
    robot->closeAll();
    ASSERT_TRUE(waitFor("showReconnectingStatus 2", std::chrono::seconds(10)));
    EXPECT_EQ(cardState(), "Reconnecting");

    journal.clear();
    robot->setHangUpOnAccept(false);
    ASSERT_TRUE(waitFor("connectedEvent SN-0042", std::chrono::seconds(10))) << testing::PrintToString(journal);
    EXPECT_EQ(cardState(), "Connected");
    EXPECT_THAT(prompts->journal(), IsEmpty());
}

TEST_F(NrvnAutoDiscoveryWidgetReconnectTest, ARobotLostForGoodIsSaidOnceNamingIt)
{
    ASSERT_TRUE(setReconnectLimit("3"));
    makeList(std::chrono::milliseconds(10));
    ScriptedPromptRunner::Scope prompts;
    pressCard();
    ASSERT_TRUE(waitFor("connectedEvent SN-0042", std::chrono::seconds(10)));
    const std::size_t connections = robot->connectionCount();
    robot->setHangUpOnAccept(true);
    robot->closeAll();
    ASSERT_TRUE(waitFor("stateDisconnected SN-0042", std::chrono::seconds(20))) << testing::PrintToString(journal);
    QCoreApplication::processEvents();
    // Every attempt was made, and only the end is said.
    EXPECT_THAT(journal, testing::Contains("showReconnectingStatus 3"));
    EXPECT_EQ(connections, robot->connectionCount());
    EXPECT_THAT(prompts->journal(), ElementsAre("box Connection Lost: The connection to robot 127.0.0.1:" +
                                                std::to_string(robot->port()) +
                                                " (SN-0042) was lost and could not be restored."));
    EXPECT_EQ(prompts->boxes().at(0).icon, QMessageBox::Warning);
    EXPECT_EQ(cardState(), "Disconnected");
    EXPECT_EQ(list->currentEntry(), nullptr);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test

namespace vemo::kairon::pilot_deck::test {
namespace {

// A go home still open when the operator presses Disconnect: the robot may
// still drive home, so the operator is told once, as a lost robot is.
TEST_F(NrvnAutoDiscoveryWidgetReconnectTest, DisconnectingDuringAGoHomeNamesItAsLeftToTheRobot)
{
    makeList(std::chrono::minutes(1));
    ScriptedPromptRunner::Scope prompts;
    pressCard();
    ASSERT_TRUE(waitFor("connectedEvent SN-0042", std::chrono::seconds(10)));
    UnfinishedActions& actions = UnfinishedActions::instance();
    const UnfinishedActions::Id goHome = actions.begin("SN-0042", QCoreApplication::translate("GoHomeCommand", "Go Home"));
    const UnfinishedActions::Id otherRobots = actions.begin("SN-0099", QCoreApplication::translate("GoHomeCommand", "Go Home"));
    journal.clear();
    pressCard();
    ASSERT_TRUE(waitFor("stateDisconnected SN-0042")) << testing::PrintToString(journal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, 5000)) << "the disconnect said nothing";
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes().front().text.toStdString(),
              "You disconnected from robot SN-0042 during \"Go Home\": the robot may still carry it through.");
    EXPECT_FALSE(actions.isOpen(goHome));
    EXPECT_TRUE(actions.isOpen(otherRobots));
    actions.end(otherRobots);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
